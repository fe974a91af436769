#pragma once

#include "platform/HeadTracker.h"

namespace murk {

// A head tracker over a device's own orientation: what it reports is the device's turned by the
// offset that the last recentring or Set left. Held as it is until a device moves it; headless
// nothing does, so the head stays where scripts put it.
class TrackedHead : public HeadTracker {
 public:
  void Sample(long frame) override { sampledFrame_ = frame; }
  glm::quat orientation() const override { return offset_ * device_; }
  long sampledFrame() const override { return sampledFrame_; }
  long revision() const override { return revision_; }
  void Set(glm::quat orientation) override;
  void Recentre() override;

 protected:
  // The device's own orientation, as its sensors give it.
  void SetDevice(glm::quat device);
  glm::quat device() const { return device_; }

 private:
  glm::quat device_{1, 0, 0, 0};
  glm::quat offset_{1, 0, 0, 0};
  long sampledFrame_ = -1;
  long revision_ = 0;
};

// The heading part of `orientation`: the turn about the vertical that faces the same way, level.
glm::quat HeadingOnly(glm::quat orientation);

}  // namespace murk
