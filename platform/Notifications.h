#pragma once

#include <deque>
#include <functional>
#include <string>

namespace murk {

struct Notification {
  std::string text;
  std::string icon;  // the icon picture's name; empty for information and success
};

// On-screen notifications in the order queued. The UI (or the console) takes them as they come.
class Notifications {
 public:
  using Listener = std::function<void(const Notification&)>;

  void Push(Notification notification);
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Those not yet taken by a drawer, oldest first.
  std::deque<Notification>& pending() { return pending_; }

 private:
  std::deque<Notification> pending_;
  Listener listener_;
};

}  // namespace murk
