#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Part.h"

namespace engine {

class PhysicsWorld;

// A capsule that moves by displacements with collide-and-slide against walls and floor, on Bullet's
// convex sweeps. It never pushes other bodies and never tunnels through a wall at up to 20 units a
// second at the 50 Hz step. The object's position is the capsule's centre; `height` is its total height.
class CharacterMover : public Cloneable<CharacterMover> {
 public:
  CharacterMover(float radius = 0.4f, float height = 1.8f) : radius_(radius), height_(height) {}
  CharacterMover(const CharacterMover& other);
  ~CharacterMover() override;

  // Moves by `displacement`, sliding along what it hits; updates grounded() and velocity().
  // Gravity is the caller's: it passes the fall in the displacement.
  void Move(glm::vec3 displacement);
  // Standing on a walkable surface (one that faces up more than it faces sideways).
  bool grounded() const { return grounded_; }
  // The displacement actually made by the last Move, over the frame time it was made in.
  glm::vec3 velocity() const { return velocity_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  // Layers it collides with, solid boxes and trigger volumes alike.
  LayerMask collidesWith = kAllLayers;

  void OnEnabled() override;
  void OnDisabled() override;
  std::string_view kind() const override { return "CharacterMover"; }
  void Describe(StateWriter& out) const override;

  void* handle = nullptr;  // the physics world's own record

 private:
  glm::vec3 Slide(const PhysicsWorld& world, glm::vec3 position, glm::vec3 displacement) const;

  float radius_;
  float height_;
  bool grounded_ = false;
  glm::vec3 velocity_{0};
};

}  // namespace engine
