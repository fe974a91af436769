/*
 * Runs a fixed number of threads that claim queued scores, have their replays played and record
 * the verdicts. Each thread drains the queue without pausing, then sleeps until a wake, a stop
 * request or a short timeout. Wakes are counted under the mutex, so one that arrives while every
 * thread is busy is still seen later.
 */
#include "portal-server/core/VerificationWorkers.h"

#include <chrono>

#include "portal-server/core/ReplayJudgement.h"

namespace portal {

VerificationWorkers::VerificationWorkers(Storage& storage, VerifierSettings verifier, int count,
                                         std::function<void(const std::string&)> log)
    : storage_(storage), verifier_(std::move(verifier)), log_(std::move(log)) {
  for (int at = 0; at < count; ++at) threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

VerificationWorkers::~VerificationWorkers() {
  // Every thread is told to stop before the first is joined, so none takes another score while an
  // earlier one finishes.
  for (auto& thread : threads_) thread.request_stop();
  threads_.clear();
}

void VerificationWorkers::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  woken_.notify_one();
}

void VerificationWorkers::Work(std::stop_token stop) {
  while (!stop.stop_requested()) {
    bool verified = false;
    // A failed database call leaves `verified` false, so the next try comes after the pause below
    // and not in a tight loop.
    try {
      verified = VerifyOne();
    } catch (const StorageUnavailable& error) {
      log_(std::string("portal: verification: ") + error.what());
    }
    if (verified) continue;
    std::unique_lock lock(mutex_);
    woken_.wait_for(lock, stop, std::chrono::milliseconds(250), [&] { return wakes_ > 0; });
    // One pass uses up one wake. If a lone worker drains three scores queued with three wakes, the
    // leftover wakes cost it three quick looks at an empty queue.
    if (wakes_ > 0) --wakes_;
  }
}

// The claim is held while the verifier runs and owns the score referred to here. If recording the
// verdict throws, the claim is dropped undecided. A refusal also returns true, since the queue may
// hold more.
bool VerificationWorkers::VerifyOne() {
  const auto claim = storage_.ClaimVerification();
  if (!claim) return false;
  const QueuedScore& score = claim->score();
  const auto refusal = RefusalOf(RunVerifier(verifier_, score.replay), score.table, score.post.value);
  if (refusal) {
    log_("portal: score " + std::to_string(score.post.value) + " of account " + std::to_string(score.accountId) +
         " on table " + std::to_string(score.table) + " refused: " + *refusal);
    claim->Refuse(*refusal);
  } else {
    claim->Accept();
  }
  return true;
}

}  // namespace portal
