#pragma once

#include <chrono>

#include <glm/glm.hpp>

#include "platform/vr/MotionFusion.h"
#include "platform/vr/MotionSensors.h"
#include "platform/vr/TrackedHead.h"

namespace murk {

// The head of a player at this device: on a phone, the orientation its motion sensors give
// (MotionFusion); without sensors, the mouse turns it.
class DeviceHeadTracker : public TrackedHead {
 public:
  explicit DeviceHeadTracker(float degreesPerPixel) : degreesPerPixel_(degreesPerPixel) {}

  // The mouse moved `pixels` (up positive) since the last sample.
  void Turn(glm::vec2 pixels) { turned_ += pixels; }
  void Sample(long frame) override;
  bool sensing() const { return sensors_.present(); }

 private:
  void FollowMouse();
  void FollowSensors();

  float degreesPerPixel_;
  glm::vec2 turned_{0};
  float yaw_ = 0, pitch_ = 0;  // the mouse's, in degrees
  MotionSensors sensors_;
  MotionFusion fusion_;
  std::chrono::steady_clock::time_point lastReading_{};
};

}  // namespace murk
