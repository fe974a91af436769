#pragma once

#include "engine/anim/Curve.h"
#include "engine/core/Tracked.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace engine {
class Log;
}

namespace murk {

// Widens the camera's field of view by `increase` degrees along `increaseCurve` when running starts,
// and narrows it back when it stops. It works once set up with a camera and a curve.
class FovKick {
 public:
  float increase = 3;  // degrees
  float timeToIncrease = 1;
  float timeToDecrease = 1;
  engine::Curve increaseCurve;

  // Takes the camera's field of view now as the base; an error on `log` without camera or curve.
  void Setup(engine::Camera* camera, const engine::Log& log);
  // A new base (the player's field of view): a kick under way goes on from it.
  void Rebase(float base) { base_ = base; }
  engine::Routine KickUp();
  engine::Routine KickDown();
  // Ends any kick under way and puts the view back at the base at once.
  void Settle();

 private:
  bool ready() const { return camera_ && !increaseCurve.keys().empty(); }
  // How far into the kick the field of view stands now.
  float Progress() const;
  float FrameTime() const;

  engine::Ref<engine::Camera> camera_;
  float base_ = 0;
  unsigned kicks_ = 0;  // counts kicks and settles: a kick goes on only while it is the latest
};

}  // namespace murk
