/*
 * Moves callbacks from the posting threads to the main one through two vectors; the mutex guards
 * waiting_.
 */
#include "platform/MainThreadQueue.h"

namespace murk {

void MainThreadQueue::Post(std::function<void()> delivery) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(delivery));
  }
  posted_.notify_all();
}

void MainThreadQueue::Deliver() {
  {
    std::lock_guard lock(mutex_);
    // The swap lets deliveries run with the mutex free, so one may call Post without deadlock and
    // without growing the vector being looped over.
    delivering_.swap(waiting_);
  }
  for (auto& delivery : delivering_) delivery();
  delivering_.clear();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return waiting_.empty();
}

bool MainThreadQueue::WaitForPost(std::chrono::milliseconds most) const {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, most, [this] { return !waiting_.empty(); });
}

}  // namespace murk
