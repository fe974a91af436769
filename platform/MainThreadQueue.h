#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace murk {

// Results of the outside world (portal answers, downloads) wait here and are delivered on the main
// thread at the start of the next frame, so a result never arrives inside the call that asked for it.
// Post may be called from any thread (worker threads hand their results over here and nowhere else);
// Deliver is called by the main thread only, once a frame.
class MainThreadQueue {
 public:
  void Post(std::function<void()> delivery);
  // Delivers what was posted before this call; what those deliveries post waits for the next one.
  void Deliver();
  bool empty() const;
  // Tests and tools that wait on a worker: blocks until something is posted or `most` has passed.
  // Returns whether something waits for delivery.
  bool WaitForPost(std::chrono::milliseconds most) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  std::vector<std::function<void()>> waiting_;
  std::vector<std::function<void()>> delivering_;
};

}  // namespace murk
