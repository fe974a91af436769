#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "controls/LookAngles.h"

namespace murk {

// The head's turn in degrees, as the look control counts them: yaw positive right, pitch
// positive up, roll positive leaning right. Applied yaw first, then pitch, then roll.
struct HeadPose {
  float yaw = 0;
  float pitch = 0;
  float roll = 0;
};

inline glm::quat RotationOf(HeadPose pose) {
  return YawRotation(pose.yaw) * PitchRotation(pose.pitch) *
         glm::angleAxis(glm::radians(pose.roll), glm::vec3(0, 0, -1));
}

inline HeadPose PoseOf(glm::quat rotation) {
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 level = glm::inverse(YawRotation(HeadingOf(rotation)) * PitchRotation(PitchOf(rotation))) * right;
  return {HeadingOf(rotation), PitchOf(rotation), glm::degrees(std::atan2(-level.y, level.x))};
}

}  // namespace murk
