/*
 * Adds each frame's scaled time to a physics debt, which TakePhysicsSteps then pays off in fixed
 * steps, so BeginFrame must come first.
 */
#include "engine/core/Clock.h"

namespace engine {

void Clock::BeginFrame(double realSeconds) {
  // A negative duration counts as zero, so neither clock runs backwards.
  if (realSeconds < 0) realSeconds = 0;
  realFrameTime_ = static_cast<float>(realSeconds);
  frameTime_ = static_cast<float>(realSeconds * timeScale_);
  realClock_ += realSeconds;
  gameClock_ += realSeconds * timeScale_;
  physicsDebt_ += realSeconds * timeScale_;
  ++frameCount_;
}

Clock::Moment Clock::moment() const {
  return {frameTime_,  realFrameTime_, savedFrameTime_, gameClock_, realClock_,
          physicsDebt_, frameCount_,   timeScale_,      physicsStep_, maxPhysicsSteps_};
}

void Clock::Restore(const Moment& moment) {
  frameTime_ = moment.frameTime;
  realFrameTime_ = moment.realFrameTime;
  savedFrameTime_ = moment.savedFrameTime;
  gameClock_ = moment.gameClock;
  realClock_ = moment.realClock;
  physicsDebt_ = moment.physicsDebt;
  frameCount_ = moment.frameCount;
  SetTimeScale(moment.timeScale);
  // A step of 0 would never shrink the debt, and a cap of 0 would drop it without a step.
  physicsStep_ = moment.physicsStep > 0 ? moment.physicsStep : 0.02f;
  maxPhysicsSteps_ = moment.maxPhysicsSteps < 1 ? 1 : moment.maxPhysicsSteps;
}

int Clock::TakePhysicsSteps() {
  constexpr double kTolerance = 1e-9;  // rounding must not cost a step
  int steps = 0;
  // With a 0.02 step and a cap of 8, a debt of 0.05 gives 2 steps and keeps 0.01; 0.5 gives 8 and
  // loses the rest.
  while (physicsDebt_ + kTolerance >= physicsStep_ && steps < maxPhysicsSteps_) {
    physicsDebt_ -= physicsStep_;
    ++steps;
  }
  // A frame too long to catch up drops the rest rather than spiral.
  if (steps == maxPhysicsSteps_ && physicsDebt_ + kTolerance >= physicsStep_) physicsDebt_ = 0;
  return steps;
}

}  // namespace engine
