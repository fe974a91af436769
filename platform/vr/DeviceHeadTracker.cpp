#include "platform/vr/DeviceHeadTracker.h"

#include <algorithm>

namespace murk {
namespace {

// Past this the view would turn over.
constexpr float kSteepestPitch = 89;
// A longer gap between readings (a stall, a pause) is not summed up as a turn.
constexpr float kLongestGap = 0.25f;

}  // namespace

void DeviceHeadTracker::Sample(long frame) {
  if (sensing())
    FollowSensors();
  else
    FollowMouse();
  TrackedHead::Sample(frame);
}

void DeviceHeadTracker::FollowMouse() {
  if (turned_ == glm::vec2(0)) return;
  yaw_ += turned_.x * degreesPerPixel_;
  pitch_ = std::clamp(pitch_ + turned_.y * degreesPerPixel_, -kSteepestPitch, kSteepestPitch);
  turned_ = glm::vec2(0);
  SetDevice(glm::angleAxis(glm::radians(-yaw_), glm::vec3(0, 1, 0)) *
            glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0)));
}

void DeviceHeadTracker::FollowSensors() {
  glm::vec3 rate, acceleration;
  if (!sensors_.Read(rate, acceleration)) return;
  const auto now = std::chrono::steady_clock::now();
  const float seconds = lastReading_ == std::chrono::steady_clock::time_point{}
                            ? 0.0f
                            : std::chrono::duration<float>(now - lastReading_).count();
  lastReading_ = now;
  fusion_.Update(rate, acceleration, std::min(seconds, kLongestGap));
  SetDevice(fusion_.orientation());
}

}  // namespace murk
