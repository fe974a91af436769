/*
 * Ties a collider's registration in the physics world to its being switched on and off.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

// The handle is not copied, so the copy gets its own box when enabled.
Collider::Collider(const Collider& other)
    : Cloneable(other),
      halfExtents_(other.halfExtents_),
      center_(other.center_),
      layer_(other.layer_),
      trigger_(other.trigger_) {}

Collider::~Collider() = default;

void Collider::OnEnabled() { scene().system<PhysicsWorld>().Register(*this); }

void Collider::OnDisabled() {
  // Without a physics world there is nothing to unregister from.
  if (auto* world = scene().findSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::Describe(StateWriter& out) const {
  out.Field("layer", layer_);
  out.Field("trigger", trigger_);
}

}  // namespace engine
