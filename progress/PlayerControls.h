#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/Rebinding.h"

namespace engine {
class Input;
class Log;
}  // namespace engine

namespace murk {

class Prefs;

// A control the player chooses a key and a gamepad button for on the "More settings" page: the
// input's control (under the names the body reads) and the store keys of both choices, with their
// defaults. A stored choice that is no key (button) reads as the default.
struct PlayerControl {
  std::string_view caption;
  engine::ControlWay control;
  std::string_view keyKey;
  engine::Key defaultKey;
  std::string_view padKey;
  engine::PadButton defaultPadButton;
};

std::span<const PlayerControl> PlayerControls();
// The control whose key or pad button is stored under `storeKey`; null for none.
const PlayerControl* FindPlayerControl(std::string_view storeKey);

engine::Key ChosenKey(const Prefs& prefs, const PlayerControl& control);
engine::PadButton ChosenPadButton(const Prefs& prefs, const PlayerControl& control);

// Binds the choice in `input` at once and stores it. Refused when the key (button) already works
// another control: nothing changes and the answer is that control's caption.
std::optional<std::string> ChooseKey(Prefs& prefs, engine::Input& input, const PlayerControl& control, engine::Key key);
std::optional<std::string> ChoosePadButton(Prefs& prefs, engine::Input& input, const PlayerControl& control,
                                           engine::PadButton button);
// Every control back to its default key and button, stored.
void ResetPlayerControls(Prefs& prefs, engine::Input& input);

// What the player knows a control by: its caption, or the input's own name for a fixed one ("Submit").
std::string CaptionOf(const engine::ControlWay& control);

// Keeps the input on the stored choices, which the page, the console or erase-all may change: binds
// them whenever they differ from what it last saw. A stored set that clashes (written by hand) is
// left out whole, once, with a line on `log`.
class StoredControls {
 public:
  void Follow(const Prefs& prefs, engine::Input& input, const engine::Log& log);

 private:
  std::string seen_;
};

}  // namespace murk
