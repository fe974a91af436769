/*
 * Looks up and replaces the code that works a control, with one set of templates serving both keys
 * and pad buttons. A control is a name and a way: negative or positive for the two sides of an
 * axis, 0 for a button. Only the first code of a control is read or replaced; further ones stay as
 * they are but still count when looking for clashes.
 */
#include "engine/input/Rebinding.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// Where settings keep one kind of code (keys, pad buttons): in pairs on axes, in lists on buttons.
template <class Code>
struct Codes {
  // Pointers to members, so the templates below can reach either kind of list in any axis or
  // button.
  std::vector<std::pair<Code, Code>> AxisSetting::*axis;
  std::vector<Code> ButtonSetting::*button;
};
constexpr Codes<Key> kKeys{&AxisSetting::keys, &ButtonSetting::keys};
constexpr Codes<PadButton> kPadButtons{&AxisSetting::padButtons, &ButtonSetting::padButtons};

// Null when no control has that name or its list is empty, as "Mouse X" has no keys. Const
// settings give a pointer to const.
template <class Code, class Settings>
auto* FirstOf(Settings& settings, const ControlWay& control, Codes<Code> codes) {
  using Slot = std::conditional_t<std::is_const_v<Settings>, const Code, Code>;
  Slot* slot = nullptr;
  if (control.way != 0) {
    for (auto& axis : settings.axes)
      if (axis.name == control.name && !(axis.*codes.axis).empty())
        slot = control.way < 0 ? &(axis.*codes.axis).front().first : &(axis.*codes.axis).front().second;
  } else {
    for (auto& button : settings.buttons)
      if (button.name == control.name && !(button.*codes.button).empty()) slot = &(button.*codes.button).front();
  }
  return slot;
}

// Every code the settings hold, with the control it works.
template <class Code>
std::vector<std::pair<Code, ControlWay>> Uses(const InputSettings& settings, Codes<Code> codes) {
  std::vector<std::pair<Code, ControlWay>> uses;
  for (const AxisSetting& axis : settings.axes)
    for (const auto& [negative, positive] : axis.*codes.axis) {
      uses.push_back({negative, {axis.name, -1}});
      uses.push_back({positive, {axis.name, 1}});
    }
  for (const ButtonSetting& button : settings.buttons)
    for (Code code : button.*codes.button) uses.push_back({code, {button.name, 0}});
  return uses;
}

// Works on a copy, so an early return leaves the caller's settings as they were. A choice without
// a slot answers with its own control.
template <class Code, class Choice>
std::optional<ControlWay> BindAll(InputSettings& settings, std::span<const Choice> choices, Codes<Code> codes,
                                  Code Choice::*chosen) {
  InputSettings trial = settings;
  for (const Choice& choice : choices) {
    Code* slot = FirstOf<Code>(trial, choice.control, codes);
    if (!slot) return choice.control;
    *slot = choice.*chosen;
  }
  // Checked only after every choice is written, so two controls can swap codes: A and D may trade
  // places in one call, while giving "Run" the key W answers with the positive way of "Vertical".
  const auto uses = Uses(trial, codes);
  for (const Choice& choice : choices)
    for (const auto& [code, control] : uses)
      if (code == choice.*chosen && control != choice.control) return control;
  settings = std::move(trial);
  return std::nullopt;
}

// Hands back a copy of the code, or nothing when the control has no slot.
template <class Code>
std::optional<Code> Bound(const InputSettings& settings, const ControlWay& control, Codes<Code> codes) {
  const Code* slot = FirstOf<Code>(settings, control, codes);
  return slot ? std::optional<Code>(*slot) : std::nullopt;
}

}  // namespace

std::optional<Key> BoundKey(const InputSettings& settings, const ControlWay& control) {
  return Bound(settings, control, kKeys);
}

std::optional<PadButton> BoundPadButton(const InputSettings& settings, const ControlWay& control) {
  return Bound(settings, control, kPadButtons);
}

std::optional<ControlWay> Bind(InputSettings& settings, std::span<const KeyChoice> choices) {
  return BindAll(settings, choices, kKeys, &KeyChoice::key);
}

std::optional<ControlWay> Bind(InputSettings& settings, std::span<const PadChoice> choices) {
  return BindAll(settings, choices, kPadButtons, &PadChoice::button);
}

}  // namespace engine
