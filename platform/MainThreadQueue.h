#pragma once

#include <functional>
#include <vector>

namespace murk {

// Results of the outside world (portal answers, downloads) wait here and are delivered on the main
// thread at the start of the next frame, so a result never arrives inside the call that asked for it.
class MainThreadQueue {
 public:
  void Post(std::function<void()> delivery) { waiting_.push_back(std::move(delivery)); }
  // Delivers what was posted before this call; what those deliveries post waits for the next one.
  void Deliver();
  bool empty() const { return waiting_.empty(); }

 private:
  std::vector<std::function<void()>> waiting_;
  std::vector<std::function<void()>> delivering_;
};

}  // namespace murk
