#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "portal-server/core/Storage.h"
#include "portal-server/core/Verifier.h"

namespace portal {

// Verifiers on threads of their own, each taking the oldest waiting score, playing its replay in a
// verifier process and writing the verdict. Scores queued by other processes on the same database
// are found within a quarter of a second; Wake() makes it at once for this process's own.
class VerificationWorkers {
 public:
  VerificationWorkers(Storage& storage, VerifierSettings verifier, int count, std::function<void(const std::string&)> log);
  VerificationWorkers(const VerificationWorkers&) = delete;
  VerificationWorkers& operator=(const VerificationWorkers&) = delete;
  // Stops taking scores; a verification under way is finished first.
  ~VerificationWorkers();

  void Wake();

 private:
  void Work(std::stop_token stop);
  // One waiting score verified and decided; false when none was waiting.
  bool VerifyOne();

  Storage& storage_;
  VerifierSettings verifier_;
  std::function<void(const std::string&)> log_;
  std::mutex mutex_;
  std::condition_variable_any woken_;
  int wakes_ = 0;
  std::vector<std::jthread> threads_;
};

}  // namespace portal
