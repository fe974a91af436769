#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// The drawn body of an object: a box in the object's own space, which the culling tests, and the mesh
// and material the renderer draws it with. Whether it was drawn is the verdict of the scene's
// `Visibility` pass, taken once a frame after the physics steps.
class VisibleBody : public Cloneable<VisibleBody> {
 public:
  explicit VisibleBody(glm::vec3 halfExtents = glm::vec3(0.5f), glm::vec3 center = glm::vec3(0),
                       std::string mesh = {}, std::string material = {})
      : halfExtents(halfExtents), center(center), mesh(std::move(mesh)), material(std::move(material)) {}

  glm::vec3 halfExtents;
  glm::vec3 center;
  std::string mesh;
  std::string material;

  // Drawn by some live camera this frame, as of the last culling pass; false while not live.
  bool visible() const { return visible_; }

  void OnEnabled() override;
  void OnDisabled() override;
  std::string_view kind() const override { return "VisibleBody"; }
  void Describe(StateWriter& out) const override;

 private:
  friend class Visibility;
  bool visible_ = false;
  // The sample whose line of sight was clear last time; tried first, as it most likely still is.
  int lastClearSample_ = 0;
};

}  // namespace engine
