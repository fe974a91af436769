#pragma once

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

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> waiting_;
  std::vector<std::function<void()>> delivering_;
};

}  // namespace murk
