#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Curve.h"

namespace murk {

// The head bob: the camera's local position swings along a curve with the distance walked. Each of
// the two cycles (x and y) runs through the curve's time from 0 to its last key.
class HeadBob {
 public:
  float horizontalRange = 0.33f;
  float verticalRange = 0.33f;
  float verticalToHorizontalRatio = 1;
  engine::Curve bobCurve = DefaultCurve();

  // A smooth wave through (0, 0), (0.5, 1), (1, 0), (1.5, -1), (2, 0).
  static engine::Curve DefaultCurve();

  // `restPosition` is the camera's local position at rest; `interval` the step-cycle distance of a bob.
  void Setup(glm::vec3 restPosition, float interval);
  // The camera's local position for this step, then the cycles advance by `speed` over `stepSeconds`.
  glm::vec3 Bob(float speed, float stepSeconds);

 private:
  glm::vec3 rest_{0};
  float interval_ = 1;
  float cycleLength_ = 0;
  float cycleX_ = 0;
  float cycleY_ = 0;
};

}  // namespace murk
