#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Behaviour.h"

namespace murk {

// Remembers where an object stood when the scene started and puts it back there on demand.
class SimpleTeleporter : public engine::Cloneable<SimpleTeleporter, engine::Behaviour> {
 public:
  engine::Ref<engine::SceneObject> teleport;
  glm::vec3 startingPos{0};
  glm::quat startingRot{1, 0, 0, 0};

  void OnStart() override;
  // Called by the scene's controls or events.
  void TeleportBack();

  std::string_view kind() const override { return "SimpleTeleporter"; }
};

}  // namespace murk
