#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace murk {

// A phone's orientation from its gyroscope and accelerometer, in the head's axes (+X right, +Y up,
// +Z toward the wearer): the gyroscope's turn rates are summed up, gravity as the accelerometer
// feels it pulls the tilt back a little every step, and while the head rests the gyroscope's own
// drift is learnt and taken off (a complementary filter).
class MotionFusion {
 public:
  struct Tuning {
    float tiltPull = 2;           // per second: how fast a tilt error closes
    float driftLearning = 0.5f;   // per second, while resting
    float restingRate = 0.2f;     // radians per second: slower than this (drift taken off) is resting
    float restingGravity = 0.5f;  // m/s2: how far from gravity's pull a resting reading may be
  };

  MotionFusion() = default;
  explicit MotionFusion(Tuning tuning) : tuning_(tuning) {}

  // One reading, `seconds` after the last: `rate` in radians per second about the head's axes
  // (positive: counter-clockwise seen from the axis's end), `acceleration` in m/s2 as the
  // accelerometer reads it (at rest: the floor's push, upward).
  void Update(glm::vec3 rate, glm::vec3 acceleration, float seconds);
  glm::quat orientation() const { return orientation_; }
  glm::vec3 drift() const { return drift_; }

  static constexpr float kGravity = 9.80665f;

 private:
  Tuning tuning_;
  glm::quat orientation_{1, 0, 0, 0};
  glm::vec3 drift_{0};
};

}  // namespace murk
