#pragma once

#include "platform/MainThreadQueue.h"
#include "platform/Notifications.h"
#include "platform/Portal.h"

namespace murk {

// What every local portal client shares: notifications go to the queue, results are posted to the
// main-thread queue so that they arrive in a later frame, once.
class QueuedPortal : public Portal {
 public:
  QueuedPortal(Notifications& notifications, MainThreadQueue& results)
      : notifications_(notifications), results_(results) {}

  void PortalNotify(const std::string& text) override { notifications_.Push({text, ""}); }
  void PortalNotify(const std::string& text, const engine::Picture& icon) override {
    notifications_.Push({text, icon.name});
  }

 protected:
  template <class Callback, class Value>
  void Answer(Callback callback, Value value) {
    if (callback) results_.Post([callback = std::move(callback), value] { callback(value); });
  }

 private:
  Notifications& notifications_;
  MainThreadQueue& results_;
};

}  // namespace murk
