/*
 * Moves the camera's field of view by coroutines that resume after each frame. KickUp, KickDown
 * and Settle share `kicks_`: each raises it, so an older kick sees a changed number and stops.
 */
#include "controls/FovKick.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/routine/Waits.h"

namespace murk {

void FovKick::Setup(engine::Camera* camera, const engine::Log& log) {
  camera_ = camera;
  if (camera) base_ = camera->fieldOfView;
  if (!camera) log.Error("controls: the field-of-view kick has no camera");
  if (increaseCurve.keys().empty()) log.Error("controls: the field-of-view kick has no increase curve");
}

// The fraction of `increase` now applied: base 60, increase 3 and a view of 61.5 give 0.5. A zero
// `increase` would divide by zero.
float FovKick::Progress() const {
  return increase == 0 ? 0 : std::abs((camera_->fieldOfView - base_) / increase);
}

float FovKick::FrameTime() const { return camera_->scene().engine().clock().frameTime(); }

void FovKick::Settle() {
  ++kicks_;
  if (camera_) camera_->fieldOfView = base_;
}

// Both kicks end early when the camera goes or a later kick or a settle takes over.
engine::Routine FovKick::KickUp() {
  if (!ready()) co_return;
  const unsigned kick = ++kicks_;
  float t = Progress();
  while (t < timeToIncrease) {
    camera_->fieldOfView = base_ + increaseCurve.Evaluate(t / timeToIncrease) * increase;
    t += FrameTime();
    co_await engine::FrameEnd();
    // The camera may have gone during the wait, so it is tested before the next write.
    if (!camera_ || kick != kicks_) co_return;
  }
}

engine::Routine FovKick::KickDown() {
  if (!ready()) co_return;
  const unsigned kick = ++kicks_;
  float t = Progress();
  while (t > 0) {
    camera_->fieldOfView = base_ + increaseCurve.Evaluate(t / timeToDecrease) * increase;
    t -= FrameTime();
    co_await engine::FrameEnd();
    if (!camera_ || kick != kicks_) co_return;
  }
  // The last pass wrote a value for t above 0, so the exact base is set here.
  camera_->fieldOfView = base_;
}

}  // namespace murk
