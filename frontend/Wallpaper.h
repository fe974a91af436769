#pragma once

#include "engine/scene/Behaviour.h"

namespace murk {

// The menu's backdrop drift for any object that wants it, without the menu's logic.
class Wallpaper : public engine::Cloneable<Wallpaper, engine::Behaviour> {
 public:
  Wallpaper() : Cloneable(engine::kAfterFrame) {}

  // Set up in the scene: the start poses of the two legs.
  engine::Ref<engine::SceneObject> pos1;
  engine::Ref<engine::SceneObject> pos2;

  bool isitFirstAnimation = true;
  bool posOK = false;

  // After every frame's other work: one step of the drift.
  void AfterFrame() override;

  std::string_view kind() const override { return "Wallpaper"; }
  void Describe(engine::StateWriter& out) const override;
};

}  // namespace murk
