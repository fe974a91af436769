#pragma once

#include <memory>
#include <optional>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class Collider;
class CharacterMover;

// The collision world of one scene (Bullet behind the wall): the level's static geometry plus the
// objects' colliders. Created on first use by `scene.system<PhysicsWorld>()`.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // Static level geometry: an axis-aligned box, on a layer (default 0).
  void AddStaticBox(glm::vec3 center, glm::vec3 halfExtents, int layer = 0);

  // Nearest hit along the ray within maxDistance on the layers of the mask; non-trigger colliders
  // and static geometry only. A box the ray starts inside is not hit (an object's own collider does
  // not block its sight). No hit for a zero direction or a distance that is not positive.
  std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                LayerMask mask = kAllLayers) const;
  // A sphere swept from origin along direction; `distance` is how far its centre travelled.
  std::optional<RayHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                   LayerMask mask = kAllLayers) const;

  glm::vec3 gravity() const { return gravity_; }

  // Simulation and contacts: trigger volumes report "on contact" once when a body enters them.
  void PhysicsStep(float seconds) override;

  // Used by the collider parts.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(CharacterMover& mover);
  void Unregister(CharacterMover& mover);

  // Used by a registered mover: its capsule swept from `from` to `to` against the solid boxes it
  // collides with (its own object's excluded), and the nearest place to `position` where the
  // capsule overlaps none of them.
  std::optional<RayHit> SweepMover(const CharacterMover& mover, glm::vec3 from, glm::vec3 to) const;
  glm::vec3 PushOut(const CharacterMover& mover, glm::vec3 position) const;

 private:
  struct Impl;
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0, -9.81f, 0};
};

}  // namespace engine
