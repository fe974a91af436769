#pragma once

#include "platform/VrDisplay.h"
#include "platform/vr/TrackedHead.h"

namespace murk {

// A headset display that is only a switch: what the game asked for is what it reads back. Its head
// moves only where scripts turn it.
class HeadlessVrDisplay : public VrDisplay {
 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  HeadTracker& head() override { return head_; }

 private:
  bool enabled_ = false;
  TrackedHead head_;
};

}  // namespace murk
