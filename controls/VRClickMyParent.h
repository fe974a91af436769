#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace murk {

// The fill of a button pressed by looking: while its object is active (the gaze rests on the
// button), the fill grows for 2 seconds after a 0.1 s delay and then the button is clicked. It
// counts real time, so it works while the game is paused. An ordinary button's fill object sits
// under the button's label; one with its caption on the button itself (the pause control's
// "PauseVR", a portal window's close control) sits straight under its button.
class VRClickMyParent : public engine::Cloneable<VRClickMyParent, engine::Behaviour> {
 public:
  VRClickMyParent() : Cloneable(engine::kEveryFrame) {}

  engine::Ref<engine::Image> myFill;
  engine::Ref<engine::Button> myParent;
  bool fillIt = false;

  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void EveryFrame() override;
  engine::Routine Enabled();

  std::string_view kind() const override { return "VRClickMyParent"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  void SetFill(float amount);
};

}  // namespace murk
