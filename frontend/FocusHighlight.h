#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/ui/FocusNavigator.h"

namespace murk {

// Shows which control the keyboard or gamepad holds: each control of `navigator` may carry a child
// object named kFocusRim (a frame drawn over it); only the focused control's frame is shown.
class FocusHighlight : public engine::Cloneable<FocusHighlight, engine::Behaviour> {
 public:
  static constexpr std::string_view kFocusRim = "focusRim";

  FocusHighlight() : Cloneable(engine::kAfterFrame) {}

  // Set up in the scene.
  engine::Ref<engine::FocusNavigator> navigator;

  // After the frame's input has moved the focus.
  void AfterFrame() override;

  std::string_view kind() const override { return "FocusHighlight"; }
};

}  // namespace murk
