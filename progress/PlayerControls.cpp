/*
 * Ties a fixed table of controls to the player's stored choices and to the live input. ChosenKey
 * and ChosenPadButton turn a stored code into a usable choice, and whole sets of these are bound
 * in one call. A new choice goes to the input first and is stored only when it clashes with
 * nothing. StoredControls::Follow works the other way, from the store to the input, and acts only
 * when the stored numbers have changed.
 */
#include "progress/PlayerControls.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk {
namespace {

using engine::Key;
using engine::PadButton;

// The number beside a name tells its two directions apart, as in Vertical 1 and -1; Run and Pause
// have a single way and carry 0.
const std::array kControls{
    PlayerControl{"Walk forward", {"Vertical", 1}, keys::kKeyForward, Key::W, keys::kPadForward, PadButton::DPadUp},
    PlayerControl{"Walk back", {"Vertical", -1}, keys::kKeyBack, Key::S, keys::kPadBack, PadButton::DPadDown},
    PlayerControl{"Walk left", {"Horizontal", -1}, keys::kKeyLeft, Key::A, keys::kPadLeft, PadButton::DPadLeft},
    PlayerControl{"Walk right", {"Horizontal", 1}, keys::kKeyRight, Key::D, keys::kPadRight, PadButton::DPadRight},
    PlayerControl{"Run", {"Run", 0}, keys::kKeyRun, Key::LeftShift, keys::kPadRun, PadButton::LeftShoulder},
    PlayerControl{"Pause", {"Pause", 0}, keys::kKeyPause, Key::Escape, keys::kPadPause, PadButton::Start},
};

// 0 is no key: SDL's "unknown".
bool IsKey(int code) { return code > 0 && code < static_cast<int>(engine::kKeyCount); }
// Unlike with keys, 0 is accepted here as a button.
bool IsPadButton(int code) { return code >= 0 && code < static_cast<int>(PadButton::Count); }

std::vector<engine::KeyChoice> KeyChoices(const Prefs& prefs) {
  std::vector<engine::KeyChoice> choices;
  for (const PlayerControl& control : kControls) choices.push_back({control.control, ChosenKey(prefs, control)});
  return choices;
}

std::vector<engine::PadChoice> PadChoices(const Prefs& prefs) {
  std::vector<engine::PadChoice> choices;
  for (const PlayerControl& control : kControls) choices.push_back({control.control, ChosenPadButton(prefs, control)});
  return choices;
}

// Joins the raw stored numbers, before any default is put in, so that a change can be found by one
// comparison. The separators keep 1,12 and 11,2 apart.
std::string StoredText(const Prefs& prefs) {
  std::string text;
  for (const PlayerControl& control : kControls)
    text += std::to_string(prefs.GetInt(control.keyKey)) + "," + std::to_string(prefs.GetInt(control.padKey)) + ";";
  return text;
}

}  // namespace

std::span<const PlayerControl> PlayerControls() { return kControls; }

// Either of a control's two store keys finds it. The pointer leads into the fixed table and stays
// valid for the whole run.
const PlayerControl* FindPlayerControl(std::string_view storeKey) {
  const auto found = std::find_if(kControls.begin(), kControls.end(), [storeKey](const PlayerControl& control) {
    return control.keyKey == storeKey || control.padKey == storeKey;
  });
  return found == kControls.end() ? nullptr : &*found;
}

Key ChosenKey(const Prefs& prefs, const PlayerControl& control) {
  const int code = prefs.GetInt(control.keyKey);
  // Both tests are needed: the entry may be missing, or may hold a number that is no key.
  return prefs.HasKey(control.keyKey) && IsKey(code) ? static_cast<Key>(code) : control.defaultKey;
}

PadButton ChosenPadButton(const Prefs& prefs, const PlayerControl& control) {
  const int code = prefs.GetInt(control.padKey);
  return prefs.HasKey(control.padKey) && IsPadButton(code) ? static_cast<PadButton>(code) : control.defaultPadButton;
}

std::optional<std::string> ChooseKey(Prefs& prefs, engine::Input& input, const PlayerControl& control, Key key) {
  const engine::KeyChoice choice{control.control, key};
  // Binding comes before storing, so a refused key never reaches the store.
  if (const auto clash = input.Bind(std::span(&choice, 1))) return CaptionOf(*clash);
  prefs.SetInt(control.keyKey, static_cast<int>(key));
  return std::nullopt;
}

std::optional<std::string> ChoosePadButton(Prefs& prefs, engine::Input& input, const PlayerControl& control,
                                           PadButton button) {
  const engine::PadChoice choice{control.control, button};
  if (const auto clash = input.Bind(std::span(&choice, 1))) return CaptionOf(*clash);
  prefs.SetInt(control.padKey, static_cast<int>(button));
  return std::nullopt;
}

void ResetPlayerControls(Prefs& prefs, engine::Input& input) {
  for (const PlayerControl& control : kControls) {
    prefs.SetInt(control.keyKey, static_cast<int>(control.defaultKey));
    prefs.SetInt(control.padKey, static_cast<int>(control.defaultPadButton));
  }
  // Binds the defaults as whole sets. One by one, a default could clash with a choice not yet
  // reset, such as W for Walk forward while Run still uses W.
  input.Bind(KeyChoices(prefs));
  input.Bind(PadChoices(prefs));
}

std::string CaptionOf(const engine::ControlWay& control) {
  for (const PlayerControl& known : kControls)
    if (known.control == control) return std::string(known.caption);
  return control.name;
}

void StoredControls::Follow(const Prefs& prefs, engine::Input& input, const engine::Log& log) {
  std::string stored = StoredText(prefs);
  // The text seen last starts empty and the stored text never is, so the first call always binds.
  if (stored == seen_) return;
  // Remembered before binding, so a clashing set is logged once and not tried again until the
  // store changes.
  seen_ = std::move(stored);
  if (const auto clash = input.Bind(KeyChoices(prefs)))
    log.Error("input: the stored keys give one key to two controls (" + CaptionOf(*clash) + "); they are left out");
  // Buttons are bound apart from the keys, so a clash in one set does not hold back the other.
  if (const auto clash = input.Bind(PadChoices(prefs)))
    log.Error("input: the stored gamepad buttons give one button to two controls (" + CaptionOf(*clash) +
              "); they are left out");
}

}  // namespace murk
