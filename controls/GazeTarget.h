#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace murk {

// A world-space control the gaze can rest on: its object's laid-out box on the WorldCanvas above
// it. `fill` is the object shown while the gaze rests on it (the button's VRClickMyParent fill).
// Outside a canvas it stands nowhere and the gaze never meets it.
class GazeTarget : public engine::Cloneable<GazeTarget> {
 public:
  engine::Ref<engine::SceneObject> fill;

  // How far along the ray (from `origin` along the unit `direction`) it meets the box, or a
  // negative number when it misses.
  float HitDistance(glm::vec3 origin, glm::vec3 direction) const;
  // The box's centre in the world.
  std::optional<glm::vec3> Centre() const;

  std::string_view kind() const override { return "GazeTarget"; }
};

}  // namespace murk
