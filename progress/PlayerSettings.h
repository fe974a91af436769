#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMix.h"

namespace murk {

class Prefs;

// A setting that a switch sets, and the value it takes while the switch is on.
struct SwitchedSetting {
  std::string_view key;
  float onValue;
};

// A setting of the "More settings" page: its store key (also its name in the console), its range
// and the value it has while not stored. A yes/no setting is stored as an int (1 yes), the others as
// floats. The page shows it by its caption (else its key) under its group's heading (else "More").
// A switch (yes/no, with `switches`) is not stored itself: turned on it gives each of its settings
// its on value, turned off their fallbacks, and it reads 1 while all of them hold their on values.
struct PlayerSetting {
  std::string_view key;
  float lowest, highest, fallback;
  bool yesNo = false;
  std::string_view caption = {};
  std::string_view group = {};
  std::span<const SwitchedSetting> switches{};
};

std::span<const PlayerSetting> PlayerSettings();
const PlayerSetting* FindPlayerSetting(std::string_view key);

// The stored value, or the fallback while missing; a stored value out of range reads as the nearest end.
float ReadPlayerSetting(const Prefs& prefs, const PlayerSetting& setting);
// Stores a value within the range (a yes/no setting takes 0 or 1); returns false, storing nothing, otherwise.
bool WritePlayerSetting(Prefs& prefs, const PlayerSetting& setting, float value);
float ReadPlayerSetting(const Prefs& prefs, std::string_view key);
// Yes/no settings read as a bool.
bool PlayerSettingOn(const Prefs& prefs, std::string_view key);
// The settings of a switch that hold their on values now, in the switch's order: what the switch shows.
std::vector<std::string_view> SwitchedOn(const Prefs& prefs, const PlayerSetting& setting);

// The gain the startles keep to while their loudness is capped.
inline constexpr float kCappedSuddenGain = 0.35f;

// The volumes, and the startles' cap, as the sound output applies them.
engine::AudioMix ReadAudioMix(const Prefs& prefs);

}  // namespace murk
