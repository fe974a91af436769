#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshBuilder.h"

namespace murk {

// What a figure's mesh joins its limbs from: two tubes, `from` to `joint` to `to`, tapering from
// `thick` to `thin`, the joint rounded by a ball when `rounded`.
struct LimbShape {
  float thick;
  float thin;
  glm::vec4 colour;
  int segments;
  bool rounded;
};

void Limb(engine::MeshBuilder& build, glm::vec3 from, glm::vec3 joint, glm::vec3 to, const LimbShape& shape);

}  // namespace murk
