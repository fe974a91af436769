#include "progress/PlayerSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk {
namespace {

const std::array kSettings{
    PlayerSetting{keys::kFieldOfView, 60, 100, 60, false, "Field of view", "Looking"},
    PlayerSetting{keys::kInvertLook, 0, 1, 0, true, "Invert vertical look", "Looking"},
    PlayerSetting{keys::kGamepadLookSensitivity, 0.25f, 3, 1, false, "Gamepad look sensitivity", "Looking"},
    PlayerSetting{keys::kMasterVolume, 0, 1, 1, false, "Master volume", "Sound"},
    PlayerSetting{keys::kMusicVolume, 0, 1, 1, false, "Music volume", "Sound"},
    PlayerSetting{keys::kEffectsVolume, 0, 1, 1, false, "Effects volume", "Sound"},
    PlayerSetting{keys::kHeadRelatedSound, 0, 1, 1, true, "Head-related sound (HRTF)", "Sound"},
    PlayerSetting{keys::kMonoSound, 0, 1, 0, true, "Mono output", "Sound"},
    PlayerSetting{keys::kBrightness, 0.5f, 2, 1, false, "Brightness", "Picture"},
};

}  // namespace

std::span<const PlayerSetting> PlayerSettings() { return kSettings; }

const PlayerSetting* FindPlayerSetting(std::string_view key) {
  const auto found = std::find_if(kSettings.begin(), kSettings.end(), [key](const PlayerSetting& s) { return s.key == key; });
  return found == kSettings.end() ? nullptr : &*found;
}

float ReadPlayerSetting(const Prefs& prefs, const PlayerSetting& setting) {
  if (setting.yesNo) return prefs.HasKey(setting.key) ? (IsSet(prefs, setting.key) ? 1 : 0) : setting.fallback;
  if (!prefs.HasKey(setting.key)) return setting.fallback;
  return std::clamp(prefs.GetFloat(setting.key), setting.lowest, setting.highest);
}

float ReadPlayerSetting(const Prefs& prefs, std::string_view key) {
  const PlayerSetting* setting = FindPlayerSetting(key);
  return setting ? ReadPlayerSetting(prefs, *setting) : 0;
}

bool WritePlayerSetting(Prefs& prefs, const PlayerSetting& setting, float value) {
  // Written so that a NaN fails too.
  if (!(value >= setting.lowest && value <= setting.highest)) return false;
  if (setting.yesNo) {
    if (value != 0 && value != 1) return false;
    prefs.SetInt(setting.key, static_cast<int>(value));
  } else {
    prefs.SetFloat(setting.key, value);
  }
  return true;
}

engine::AudioMix ReadAudioMix(const Prefs& prefs) {
  return {.master = ReadPlayerSetting(prefs, keys::kMasterVolume),
          .music = ReadPlayerSetting(prefs, keys::kMusicVolume),
          .effects = ReadPlayerSetting(prefs, keys::kEffectsVolume),
          .headRelated = ReadPlayerSetting(prefs, keys::kHeadRelatedSound) == 1,
          .mono = ReadPlayerSetting(prefs, keys::kMonoSound) == 1};
}

}  // namespace murk
