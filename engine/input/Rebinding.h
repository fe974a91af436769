#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/input/InputSettings.h"

namespace engine {

// One control the player may rebind: a button (way 0) or one way of an axis (-1 or +1), by its name
// in the input settings. Its first key and its first gamepad button are the player's to choose; any
// others stay as the settings made them (the arrow keys beside the letters, say).
struct ControlWay {
  std::string name;
  int way = 0;
  bool operator==(const ControlWay&) const = default;
};

struct KeyChoice {
  ControlWay control;
  Key key;
};
struct PadChoice {
  ControlWay control;
  PadButton button;
};

// The control's first key or pad button; none when the settings give it none.
std::optional<Key> BoundKey(const InputSettings& settings, const ControlWay& control);
std::optional<PadButton> BoundPadButton(const InputSettings& settings, const ControlWay& control);

// Makes each choice its control's first key (pad button), all at once. When afterwards one key
// (button) would work two controls, nothing changes and the answer is a control that would clash with
// a choice; a choice for a control the settings lack is refused the same way, naming that control.
std::optional<ControlWay> Bind(InputSettings& settings, std::span<const KeyChoice> choices);
std::optional<ControlWay> Bind(InputSettings& settings, std::span<const PadChoice> choices);

}  // namespace engine
