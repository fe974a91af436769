#pragma once

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Part.h"
#include "engine/scene/SceneObject.h"

namespace murk {

// On a panel of the headset's hud that ends the run: as it is shown, the hud (`hud`, a WorldCanvas
// held level at the head's heading) tilts to stand where the head (`head`) looks, and is drawn over
// the world, so no doorway or wall nearer than it hides the score or the controls. Hidden again, the
// hud goes back to where it stood.
class BeforeTheGaze : public engine::Cloneable<BeforeTheGaze> {
 public:
  engine::Ref<engine::SceneObject> hud;
  engine::Ref<engine::SceneObject> head;

  void OnEnabled() override;
  void OnDisabled() override;
  std::string_view kind() const override { return "BeforeTheGaze"; }

 private:
  glm::vec3 restPosition_{0};
  glm::quat restRotation_{1, 0, 0, 0};
  bool tilted_ = false;
};

}  // namespace murk
