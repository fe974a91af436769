#pragma once

namespace engine {

// A per-scene engine service (the physics world, the culling of visible bodies, ...), created on first
// use and destroyed with its scene. The engine calls these at fixed points of the frame.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After the behaviours' physics step, once per physics step: simulate and report contacts.
  virtual void PhysicsStep(float /*seconds*/) {}
  // Before the frame steps, after the last physics step of the frame.
  virtual void BeforeFrameSteps() {}
};

}  // namespace engine
