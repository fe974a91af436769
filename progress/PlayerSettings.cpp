/*
 * Holds the table of player settings with their ranges and defaults, and reads and writes them in
 * the store by its rules. Reading always yields a usable number: the default for a missing key, a
 * stored value brought into range, or a 0 or 1 for a switch. Comfort has no value of its own in
 * the store; it is worked out from the five settings it switches, and writing it writes those. The
 * audio mix is put together from the same reads.
 */
#include "progress/PlayerSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/RenderQuality.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk {
namespace {

// Comfort: no head bob, no field-of-view kick, a softer flicker and screen, the startles capped.
const std::array kComfortPieces{
    SwitchedSetting{keys::kHeadBob, 0},           SwitchedSetting{keys::kFovKick, 0},
    SwitchedSetting{keys::kSoftFlicker, 1},       SwitchedSetting{keys::kSoftScreenEffects, 1},
    SwitchedSetting{keys::kCapSuddenSounds, 1},
};

// Each row gives the key, lowest, highest and default value, whether it is a yes/no setting, then
// its caption and group. Every key in kComfortPieces needs a row here, because writing Comfort
// looks the row up without checking for null.
const std::array kSettings{
    PlayerSetting{keys::kFieldOfView, 60, 100, 60, false, "Field of view", "Looking"},
    PlayerSetting{keys::kInvertLook, 0, 1, 0, true, "Invert vertical look", "Looking"},
    PlayerSetting{keys::kGamepadLookSensitivity, 0.25f, 3, 1, false, "Gamepad look sensitivity", "Looking"},
    PlayerSetting{keys::kMasterVolume, 0, 1, 1, false, "Master volume", "Sound"},
    PlayerSetting{keys::kMusicVolume, 0, 1, 1, false, "Music volume", "Sound"},
    PlayerSetting{keys::kEffectsVolume, 0, 1, 1, false, "Effects volume", "Sound"},
    PlayerSetting{keys::kHeadRelatedSound, 0, 1, 1, true, "Head-related sound (HRTF)", "Sound"},
    PlayerSetting{keys::kMonoSound, 0, 1, 0, true, "Mono output", "Sound"},
    PlayerSetting{keys::kBrightness, engine::kLowestBrightness, engine::kHighestBrightness, 1, false, "Brightness",
                  "Picture"},
    PlayerSetting{keys::kCaptions, 0, 1, 0, true, "Captions with direction", "Sound"},
    PlayerSetting{keys::kComfort, 0, 1, 0, true, "Comfort (all of these)", "Comfort", kComfortPieces},
    PlayerSetting{keys::kHeadBob, 0, 1, 1, true, "Head bob", "Comfort"},
    PlayerSetting{keys::kFovKick, 0, 1, 1, true, "Field-of-view kick when running", "Comfort"},
    PlayerSetting{keys::kSoftFlicker, 0, 1, 0, true, "Softer flicker", "Comfort"},
    PlayerSetting{keys::kSoftScreenEffects, 0, 1, 0, true, "Softer screen effects", "Comfort"},
    PlayerSetting{keys::kCapSuddenSounds, 0, 1, 0, true, "Cap sudden sounds", "Comfort"},
    PlayerSetting{keys::kRecordReplays, 0, 1, 1, true, "Keep replays of my runs", "Replays"},
};

// The exact comparison works because the pieces are yes/no settings, which read as exactly 0 or 1.
// For head bob and the field-of-view kick the wanted value is 0, so they hold it when turned off.
bool HoldsOnValue(const Prefs& prefs, const SwitchedSetting& piece) { return ReadPlayerSetting(prefs, piece.key) == piece.onValue; }

}  // namespace

std::span<const PlayerSetting> PlayerSettings() { return kSettings; }

// The pointer leads into the constant table, so it stays valid and callers need not free it; null
// for an unknown key.
const PlayerSetting* FindPlayerSetting(std::string_view key) {
  const auto found = std::find_if(kSettings.begin(), kSettings.end(), [key](const PlayerSetting& s) { return s.key == key; });
  return found == kSettings.end() ? nullptr : &*found;
}

float ReadPlayerSetting(const Prefs& prefs, const PlayerSetting& setting) {
  // A setting that switches others is on only when all of them hold their values: with four of the
  // five Comfort pieces in place it reads 0.
  if (!setting.switches.empty())
    return SwitchedOn(prefs, setting).size() == setting.switches.size() ? 1 : 0;
  if (!prefs.HasKey(setting.key)) return setting.fallback;
  if (setting.yesNo) return IsSet(prefs, setting.key) ? 1 : 0;
  // A value out of range in the store is clamped on reading and not rewritten: a field of view
  // stored as 120 reads as 100.
  return std::clamp(prefs.GetFloat(setting.key), setting.lowest, setting.highest);
}

// An unknown key reads as 0, the same as a switch that is off.
float ReadPlayerSetting(const Prefs& prefs, std::string_view key) {
  const PlayerSetting* setting = FindPlayerSetting(key);
  return setting ? ReadPlayerSetting(prefs, *setting) : 0;
}

bool PlayerSettingOn(const Prefs& prefs, std::string_view key) { return ReadPlayerSetting(prefs, key) == 1; }

std::vector<std::string_view> SwitchedOn(const Prefs& prefs, const PlayerSetting& setting) {
  std::vector<std::string_view> on;
  for (const SwitchedSetting& piece : setting.switches)
    if (HoldsOnValue(prefs, piece)) on.push_back(piece.key);
  return on;
}

// Both checks come before any write, so a refused value changes nothing. A yes/no setting takes
// exactly 0 or 1; 0.5 is within its range but refused.
bool WritePlayerSetting(Prefs& prefs, const PlayerSetting& setting, float value) {
  // Written so that a NaN fails too.
  if (!(value >= setting.lowest && value <= setting.highest)) return false;
  if (setting.yesNo && value != 0 && value != 1) return false;
  for (const SwitchedSetting& piece : setting.switches) {
    const PlayerSetting& switched = *FindPlayerSetting(piece.key);
    // Switching off restores the defaults, not what the player had before: Comfort at 0 sets head
    // bob back to 1 and softer flicker to 0.
    WritePlayerSetting(prefs, switched, value == 1 ? piece.onValue : switched.fallback);
  }
  // Nothing is stored under the switch's own key, so it cannot disagree with its pieces.
  if (!setting.switches.empty()) return true;
  if (setting.yesNo) {
    prefs.SetInt(setting.key, static_cast<int>(value));
  } else {
    prefs.SetFloat(setting.key, value);
  }
  return true;
}

// With nothing stored, the three volumes and the ceiling are 1, head-related sound is on and mono
// off.
engine::AudioMix ReadAudioMix(const Prefs& prefs) {
  return {.master = ReadPlayerSetting(prefs, keys::kMasterVolume),
          .music = ReadPlayerSetting(prefs, keys::kMusicVolume),
          .effects = ReadPlayerSetting(prefs, keys::kEffectsVolume),
          .suddenCeiling = PlayerSettingOn(prefs, keys::kCapSuddenSounds) ? kCappedSuddenGain : 1,
          .headRelated = ReadPlayerSetting(prefs, keys::kHeadRelatedSound) == 1,
          .mono = ReadPlayerSetting(prefs, keys::kMonoSound) == 1};
}

}  // namespace murk
