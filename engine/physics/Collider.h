#pragma once

#include "engine/scene/Part.h"

#include <glm/glm.hpp>

namespace engine {

// A box collider on an object, following the object's position and rotation (its scale is not applied:
// half extents are in world units). A trigger collider is not solid; it tells the behaviours of its
// object "on contact" once when a character mover enters it. Layers run from 0 to 31.
class Collider : public Cloneable<Collider> {
 public:
  Collider(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0), int layer = 0, bool trigger = false)
      : halfExtents_(halfExtents), center_(center), layer_(layer), trigger_(trigger) {}
  Collider(const Collider& other);
  ~Collider() override;

  glm::vec3 halfExtents() const { return halfExtents_; }
  glm::vec3 center() const { return center_; }
  int layer() const { return layer_; }
  bool trigger() const { return trigger_; }

  void OnEnabled() override;
  void OnDisabled() override;
  std::string_view kind() const override { return "Collider"; }
  void Describe(StateWriter& out) const override;

  void* handle = nullptr;  // the physics world's own record

 private:
  glm::vec3 halfExtents_;
  glm::vec3 center_;
  int layer_;
  bool trigger_;
};

}  // namespace engine
