#include "engine/Engine.h"

namespace engine {

void Engine::Step(double realSeconds) {
  input_.BeginFrame(static_cast<float>(realSeconds));
  inFrame_ = true;
  clock_.BeginFrame(realSeconds);
  if (Scene* scene = scenes_.active()) {
    scene->RunStarts();
    const int steps = clock_.TakePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
      clock_.EnterPhysicsStep();
      scene->RunPhysicsStep(clock_.physicsStep());
      clock_.LeavePhysicsStep();
    }
    scene->RunStarts();
    scene->RunFrameSteps();
    scene->RunRoutines();
    scene->RunAfterFrame();
    if (drawing_)
      for (auto& listener : frameListeners_) listener(*scene);
    scene->RunFrameEnd();
    scene->ReapDestroyed();
  }
  inFrame_ = false;
  scenes_.ApplyPendingLoad();
}

}  // namespace engine
