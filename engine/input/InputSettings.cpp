/*
 * Builds the default controls: two movement axes, two look axes and three buttons.
 */
#include "engine/input/InputSettings.h"

namespace engine {

InputSettings DefaultInputSettings() {
  InputSettings settings;
  // Pairs put the negative code first. The order of the pairs matters too: rebinding replaces the
  // first one, so a new choice for "Horizontal" takes the place of A or D and leaves the arrows
  // working. The trailing `true` marks the stick as a rate, scaled by frame time.
  settings.axes = {
      {.name = "Horizontal",
       .keys = {{Key::A, Key::D}, {Key::Left, Key::Right}},
       .padButtons = {{PadButton::DPadLeft, PadButton::DPadRight}},
       .analog = {{Analog::LeftStickX}}},
      {.name = "Vertical",
       .keys = {{Key::S, Key::W}, {Key::Down, Key::Up}},
       .padButtons = {{PadButton::DPadDown, PadButton::DPadUp}},
       .analog = {{Analog::LeftStickY}}},
      {.name = "Mouse X",
       .analog = {{Analog::MouseX, kMouseAxisPerPixel}, {Analog::RightStickX, kStickLookPerSecond, true}}},
      {.name = "Mouse Y",
       .analog = {{Analog::MouseY, kMouseAxisPerPixel}, {Analog::RightStickY, kStickLookPerSecond, true}}},
  };
  settings.buttons = {
      {.name = "Run", .keys = {Key::LeftShift}, .padButtons = {PadButton::LeftShoulder}},
      {.name = "Pause", .keys = {Key::Escape}, .padButtons = {PadButton::Start}},
      {.name = "Submit", .keys = {Key::Return, Key::KeypadEnter}, .padButtons = {PadButton::South}},
  };
  return settings;
}

}  // namespace engine
