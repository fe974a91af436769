#include "platform/Notifications.h"

namespace murk {

void Notifications::Push(Notification notification) {
  if (listener_) listener_(notification);
  pending_.push_back(std::move(notification));
  // A drawer that never came must not let the queue grow without end.
  constexpr std::size_t kKept = 64;
  while (pending_.size() > kKept) pending_.pop_front();
}

}  // namespace murk
