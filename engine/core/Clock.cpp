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
  int steps = 0;
  while (physicsDebt_ >= physicsStep_ && steps < maxPhysicsSteps_) {
    physicsDebt_ -= physicsStep_;
    ++steps;
  }
  // A frame too long to catch up drops the rest rather than spiral.
  if (steps == maxPhysicsSteps_ && physicsDebt_ >= physicsStep_) physicsDebt_ = 0;
  return steps;
}

}  // namespace engine
