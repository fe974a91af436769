#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace murk {

// Headings in degrees turn right (clockwise seen from above) when positive; pitches look up when
// positive. The engine's axes are right-handed with -Z forward, so turning right is a negative
// rotation about +Y and looking up a positive one about +X.
inline glm::quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(-degrees), glm::vec3(0, 1, 0)); }
inline glm::quat PitchRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

inline float HeadingOf(glm::quat rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, -1);
  return glm::degrees(std::atan2(forward.x, -forward.z));
}

inline float PitchOf(glm::quat rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, -1);
  return glm::degrees(std::asin(glm::clamp(forward.y, -1.0f, 1.0f)));
}

}  // namespace murk
