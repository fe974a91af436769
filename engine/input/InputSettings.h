#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

enum class Analog { LeftStickX, LeftStickY, RightStickX, RightStickY, MouseX, MouseY };

// An analog device input feeding an axis: its value times `scale`, and times the frame time for
// sources that give a rate (a stick used for looking turns as far per second at any frame rate).
struct AnalogBinding {
  Analog source;
  float scale = 1;
  bool perSecond = false;
};

// A named axis. Keys and gamepad buttons (negative, positive) ease towards their target at `sensitivity` units a second
// and back to 0 at `gravity`; `snap` drops to 0 first when the keys reverse. Analog inputs are not
// eased. The axis reads whichever input is furthest from 0.
struct AxisSetting {
  std::string name;
  std::vector<std::pair<Key, Key>> keys;
  std::vector<std::pair<PadButton, PadButton>> padButtons;
  std::vector<AnalogBinding> analog;
  float gravity = 3;
  float sensitivity = 3;
  bool snap = true;
};

// A named button: held while any of its keys or gamepad buttons is held.
struct ButtonSetting {
  std::string name;
  std::vector<Key> keys;
  std::vector<PadButton> padButtons;
};

struct InputSettings {
  std::vector<AxisSetting> axes;
  std::vector<ButtonSetting> buttons;
};

// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Run", "Pause" and "Submit" (Enter, or the pad's
// bottom face button) on keyboard, mouse and gamepad; the d-pad works the first two axes.
InputSettings DefaultInputSettings();

// Sticks read 0 inside this radius; beyond it they rise from 0 to 1 at full tilt.
inline constexpr float kStickDeadZone = 0.19f;
// Mouse axes read this much per pixel of motion.
inline constexpr float kMouseAxisPerPixel = 0.1f;
// A stick held fully over reads as much each second as 60 frames of one unit each.
inline constexpr float kStickLookPerSecond = 60;

}  // namespace engine
