/*
 * Keeps the reported orientation as offset times device: scripts and recentring change the offset,
 * the device its own part, and each change raises the revision.
 */
#include "platform/vr/TrackedHead.h"

#include <cmath>

namespace murk {

void TrackedHead::Set(glm::quat orientation) {
  offset_ = glm::normalize(orientation) * glm::inverse(device_);
  ++revision_;
}

void TrackedHead::Recentre() {
  // Only the heading: up and down stay where gravity puts them.
  offset_ = glm::normalize(glm::inverse(HeadingOnly(orientation())) * offset_);
  ++revision_;
}

void TrackedHead::SetDevice(glm::quat device) {
  if (device == device_) return;
  device_ = glm::normalize(device);
  ++revision_;
}

glm::quat HeadingOnly(glm::quat orientation) {
  const glm::vec3 forward = orientation * glm::vec3(0, 0, -1);
  // Facing left, forward is (-1, 0, 0) and atan2(1, 0) gives +90 degrees about Y.
  return glm::angleAxis(std::atan2(-forward.x, -forward.z), glm::vec3(0, 1, 0));
}

}  // namespace murk
