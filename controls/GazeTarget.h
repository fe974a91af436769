#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace murk {

// A world-space control the gaze can rest on: a rectangle in its object's local x-y plane,
// `halfSize` either side of the object's position. `fill` is the object shown while the gaze rests
// on it (the button's VRClickMyParent fill).
class GazeTarget : public engine::Cloneable<GazeTarget> {
 public:
  glm::vec2 halfSize{0.5f, 0.25f};
  engine::Ref<engine::SceneObject> fill;

  // How far along the ray (from `origin` along the unit `direction`) it meets the rectangle, or a
  // negative number when it misses.
  float HitDistance(glm::vec3 origin, glm::vec3 direction) const;

  std::string_view kind() const override { return "GazeTarget"; }
};

}  // namespace murk
