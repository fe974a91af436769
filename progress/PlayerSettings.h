#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioMix.h"

namespace murk {

class Prefs;

// A setting of the "More settings" page: its store key (also its name in the console), its range
// and the value it has while not stored. A yes/no setting is stored as an int (1 yes), the others as
// floats. The page shows it by its caption (else its key) under its group's heading (else "More").
struct PlayerSetting {
  std::string_view key;
  float lowest, highest, fallback;
  bool yesNo = false;
  std::string_view caption = {};
  std::string_view group = {};
};

std::span<const PlayerSetting> PlayerSettings();
const PlayerSetting* FindPlayerSetting(std::string_view key);

// The stored value, or the fallback while missing; a stored value out of range reads as the nearest end.
float ReadPlayerSetting(const Prefs& prefs, const PlayerSetting& setting);
// Stores a value within the range (a yes/no setting takes 0 or 1); returns false, storing nothing, otherwise.
bool WritePlayerSetting(Prefs& prefs, const PlayerSetting& setting, float value);
float ReadPlayerSetting(const Prefs& prefs, std::string_view key);

// The volumes as the sound output applies them.
engine::AudioMix ReadAudioMix(const Prefs& prefs);

}  // namespace murk
