#pragma once

#include "engine/scene/Behaviour.h"

namespace murk {

// An on-screen control held down by touch: it is held while a touch that began on its object's
// rectangle (as drawn) stays down, wherever the finger slides meanwhile. The run control holds
// "Run" this way for the movement controller.
class TouchHoldButton : public engine::Cloneable<TouchHoldButton, engine::Behaviour> {
 public:
  TouchHoldButton() : Cloneable(engine::kEveryFrame) {}

  bool held() const { return touchId_ != kNoTouch; }

  void EveryFrame() override;
  void OnDisabled() override { touchId_ = kNoTouch; }
  std::string_view kind() const override { return "TouchHoldButton"; }
  void Describe(engine::StateWriter& out) const override { out.Field("held", held()); }

 private:
  static constexpr int kNoTouch = -10;
  int touchId_ = kNoTouch;
};

}  // namespace murk
