#pragma once

#include "engine/scene/Behaviour.h"

namespace murk {

// Keeps its object level and turned to the heading of another object, such as a HUD panel that
// follows the player's heading but not the tilt of the head. While the other object faces straight
// up or down it keeps the heading it had last.
class RotateWithMe : public engine::Cloneable<RotateWithMe, engine::Behaviour> {
 public:
  RotateWithMe() : Cloneable(engine::kEveryFrame) {}

  engine::Ref<engine::SceneObject> withWho;

  void EveryFrame() override;
  std::string_view kind() const override { return "RotateWithMe"; }

 private:
  float heading_ = 0;
};

}  // namespace murk
