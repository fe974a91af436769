#pragma once

#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Part.h"

namespace engine {

class Clock;
class Log;
class Random;
class EngineState;

// Which per-frame callbacks a behaviour wants. Only those it asks for are called, so a behaviour
// that does nothing every frame costs nothing every frame.
enum Hooks : unsigned {
  kNoHooks = 0,
  kEveryFrame = 1u << 0,
  kAfterFrame = 1u << 1,
  kEveryPhysicsStep = 1u << 2,
};

// Game code: a part with the engine's fixed callbacks and timed routines.
class Behaviour : public Part {
 public:
  explicit Behaviour(unsigned hooks = kNoHooks) : hooks_(hooks) {}
  Behaviour(const Behaviour& other) : Part(other), hooks_(other.hooks_) {}

  // Start-up: once, before the first frame step after the behaviour first becomes live.
  virtual void OnStart() {}
  // Every frame: after the physics steps, while paused too (with a frame time of 0).
  virtual void EveryFrame() {}
  // After the frame: once the frame steps and the due routine steps of the frame have run.
  virtual void AfterFrame() {}
  // Every physics step: at the fixed step, before the frame steps; the frame time reads the step.
  virtual void EveryPhysicsStep() {}
  // On contact: once when a body enters this object's trigger volume, after the physics step.
  virtual void OnContact(SceneObject& /*other*/) {}
  // A message sent by name to this behaviour's object; answer true when handled.
  virtual bool OnMessage(std::string_view /*message*/) { return false; }

  // Runs the routine's first step before returning. The routine ends at the latest when this
  // behaviour is destroyed, its object is deactivated, or the scene is unloaded.
  RoutineHandle StartRoutine(Routine routine);

  unsigned hooks() const { return hooks_; }
  bool started() const { return started_; }

 protected:
  EngineState& engine() const;
  const Clock& clock() const;
  Random& random() const;
  const Log& log() const;

 private:
  friend class Scene;
  unsigned hooks_;
  bool started_ = false;
};

}  // namespace engine
