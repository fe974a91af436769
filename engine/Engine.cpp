/*
 * Runs one frame of the active scene from input to clean-up, and applies a pending scene load only
 * after the frame's passes are over.
 */
#include "engine/Engine.h"

namespace engine {

void Engine::Step(double realSeconds) {
  input().BeginFrame(static_cast<float>(realSeconds));
  SetInFrame(true);
  clock().BeginFrame(realSeconds);
  if (Scene* scene = scenes().active()) {
    scene->RunStarts();
    const int steps = clock().TakePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
      clock().EnterPhysicsStep();
      scene->RunPhysicsStep(clock().physicsStep());
      clock().LeavePhysicsStep();
    }
    scene->RunStarts();
    scene->RunFrameSteps();
    scene->RunRoutines();
    scene->RunAfterFrame();
    // Without drawing only the listeners are skipped; the frame-end pass still runs.
    if (drawing_)
      for (auto& listener : frameListeners_) listener(*scene);
    scene->RunFrameEnd();
    scene->ReapDestroyed();
  }
  SetInFrame(false);
  scenes().ApplyPendingLoad();
}

}  // namespace engine
