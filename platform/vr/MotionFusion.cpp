#include "platform/vr/MotionFusion.h"

#include <algorithm>
#include <cmath>

namespace murk {

void MotionFusion::Update(glm::vec3 rate, glm::vec3 acceleration, float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  glm::vec3 turn = rate - drift_;
  const float pull = glm::length(acceleration);
  if (std::abs(pull - kGravity) < tuning_.restingGravity) {
    const glm::vec3 expectedUp = glm::inverse(orientation_) * glm::vec3(0, 1, 0);
    // Turning along this closes the angle between the up we hold and the up gravity shows.
    const glm::vec3 tiltError = glm::cross(acceleration / pull, expectedUp);
    if (glm::length(turn) < tuning_.restingRate)
      drift_ += (rate - drift_) * std::min(1.0f, tuning_.driftLearning * seconds);
    turn += tiltError * tuning_.tiltPull;
  }
  const float angle = glm::length(turn) * seconds;
  if (angle > 0) orientation_ = glm::normalize(orientation_ * glm::angleAxis(angle, glm::normalize(turn)));
}

}  // namespace murk
