#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// The six planes of a view-projection, for culling boxes and spheres on the drawing side.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane.
  bool Touches(const Bounds& box) const;
  bool Touches(glm::vec3 centre, float radius) const;

 private:
  glm::vec4 planes_[6];
};

}  // namespace engine
