#include "engine/core/Clock.h"

namespace engine {

void Clock::BeginFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  realFrameTime_ = static_cast<float>(realSeconds);
  frameTime_ = static_cast<float>(realSeconds * timeScale_);
  realClock_ += realSeconds;
  gameClock_ += realSeconds * timeScale_;
  physicsDebt_ += realSeconds * timeScale_;
  ++frameCount_;
}

int Clock::TakePhysicsSteps() {
  constexpr double kTolerance = 1e-9;  // rounding must not cost a step
  int steps = 0;
  while (physicsDebt_ + kTolerance >= physicsStep_ && steps < maxPhysicsSteps_) {
    physicsDebt_ -= physicsStep_;
    ++steps;
  }
  // A frame too long to catch up drops the rest rather than spiral.
  if (steps == maxPhysicsSteps_ && physicsDebt_ + kTolerance >= physicsStep_) physicsDebt_ = 0;
  return steps;
}

}  // namespace engine
