#pragma once

#include "platform/VrDisplay.h"
#include "platform/vr/DeviceHeadTracker.h"
#include "platform/vr/HeadsetProfile.h"

namespace murk {

// The headset display of a window: the switch the game sets, taking effect from the frame after,
// the headset's profile and the head of the player at this device.
class HeadsetDisplay : public VrDisplay {
 public:
  explicit HeadsetDisplay(const HeadsetProfile& profile) : profile_(profile), head_(profile.mouseDegreesPerPixel) {}

  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  DeviceHeadTracker& head() override { return head_; }

  // At the start of each frame: whether that frame is drawn for the headset.
  bool BeginFrame() { return shown_ = enabled_; }
  bool shown() const { return shown_; }
  const HeadsetProfile& profile() const { return profile_; }

 private:
  HeadsetProfile profile_;
  DeviceHeadTracker head_;
  bool enabled_ = false;
  bool shown_ = false;
};

}  // namespace murk
