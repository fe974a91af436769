#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace portal {

// Counts failed sign-ins per account and per address within a sliding window; past the limit,
// sign-ins for that account or from that address wait until the oldest failure leaves the window.
class SignInLimiter {
 public:
  struct Limits {
    int perAccount = 5;
    int perAddress = 20;
    std::int64_t windowSeconds = 15 * 60;
  };

  explicit SignInLimiter(Limits limits) : limits_(limits) {}

  // Seconds to wait before a sign-in may be tried; 0 when it may be tried now.
  std::int64_t WaitFor(const std::string& account, const std::string& address, std::int64_t now);
  void Failed(const std::string& account, const std::string& address, std::int64_t now);
  void Succeeded(const std::string& account);

 private:
  using Failures = std::unordered_map<std::string, std::deque<std::int64_t>>;
  std::int64_t WaitIn(Failures& failures, const std::string& key, int limit, std::int64_t now);
  void Forget(Failures& failures, std::int64_t now);

  Limits limits_;
  std::mutex mutex_;
  Failures accounts_;
  Failures addresses_;
};

}  // namespace portal
