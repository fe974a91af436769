#include "platform/MainThreadQueue.h"

namespace murk {

void MainThreadQueue::Deliver() {
  delivering_.swap(waiting_);
  for (auto& delivery : delivering_) delivery();
  delivering_.clear();
}

}  // namespace murk
