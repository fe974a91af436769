#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace portal {

// The open connections: at most `total`, at most `perAddress` from one address (the `unlimited`
// addresses apart). Once nine tenths of the total are open, each newcomer closes the connection
// that has been idle the longest, so kept-alive connections give way to clients with a request.
// A connection's `close` leaves it open when a request has arrived on it meanwhile.
class ConnectionRegistry {
 public:
  using Close = std::function<void()>;

  ConnectionRegistry(std::size_t total, std::size_t perAddress, std::vector<std::string> unlimited);

  // The connection's number, or 0 when it is refused. `close` ends it from any thread.
  std::uint64_t Admit(const std::string& address, Close close);
  // Idle: waiting for a request, with none begun.
  void SetIdle(std::uint64_t id, bool idle);
  void Leave(std::uint64_t id);
  // Asks every idle connection to close, or only those that have had a request already (a new
  // one may have its first on the way); each still counts until it leaves.
  void CloseIdle(bool newOnesToo);
  std::size_t Count() const;

 private:
  struct Entry {
    std::string address;
    Close close;
    bool idle = false;
    bool hadRequest = false;
    std::uint64_t idleSince = 0;
  };
  void Remove(std::map<std::uint64_t, Entry>::iterator entry);
  bool CloseLongestIdle();

  std::size_t total_;
  std::size_t perAddress_;
  std::vector<std::string> unlimited_;
  mutable std::mutex mutex_;
  std::map<std::uint64_t, Entry> entries_;
  std::unordered_map<std::string, std::size_t> fromAddress_;
  std::uint64_t next_ = 1;
  std::uint64_t idleOrder_ = 0;
};

}  // namespace portal
