#pragma once

#include <string_view>

// Every key the game keeps in the store. Types and meanings are in docs/STORE.md.
namespace murk::keys {

// Settings.
inline constexpr std::string_view kDifficulty = "Difficulty";
inline constexpr std::string_view kGamemode = "Gamemode";
inline constexpr std::string_view kIntro = "Intro";
inline constexpr std::string_view kEffectsDisabled = "EffectsDisabled";
inline constexpr std::string_view kMusicDisabled = "MusicDisabled";
inline constexpr std::string_view kTouchInput = "TouchInput";
inline constexpr std::string_view kMouseSensitivity = "MouseSensitivity";
inline constexpr std::string_view kQuality = "Quality";
// The text is in capitals, unlike the constant's name.
inline constexpr std::string_view kFps = "FPS";

// Settings of our own, on the "More settings" page.
inline constexpr std::string_view kFieldOfView = "FieldOfView";
inline constexpr std::string_view kInvertLook = "InvertLook";
inline constexpr std::string_view kMasterVolume = "MasterVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";
inline constexpr std::string_view kGamepadLookSensitivity = "GamepadLookSensitivity";
inline constexpr std::string_view kHeadRelatedSound = "HeadRelatedSound";
inline constexpr std::string_view kMonoSound = "MonoSound";
inline constexpr std::string_view kBrightness = "Brightness";
inline constexpr std::string_view kBrightnessChecked = "BrightnessChecked";
// The player's keys (physical keys, by scancode) and gamepad buttons, one each per control.
inline constexpr std::string_view kKeyForward = "KeyForward";
inline constexpr std::string_view kKeyBack = "KeyBack";
inline constexpr std::string_view kKeyLeft = "KeyLeft";
inline constexpr std::string_view kKeyRight = "KeyRight";
inline constexpr std::string_view kKeyRun = "KeyRun";
inline constexpr std::string_view kKeyPause = "KeyPause";
inline constexpr std::string_view kPadForward = "PadForward";
inline constexpr std::string_view kPadBack = "PadBack";
inline constexpr std::string_view kPadLeft = "PadLeft";
inline constexpr std::string_view kPadRight = "PadRight";
inline constexpr std::string_view kPadRun = "PadRun";
inline constexpr std::string_view kPadPause = "PadPause";
inline constexpr std::string_view kCaptions = "Captions";
inline constexpr std::string_view kHeadBob = "HeadBob";
inline constexpr std::string_view kFovKick = "FovKick";
inline constexpr std::string_view kSoftFlicker = "SoftFlicker";
inline constexpr std::string_view kSoftScreenEffects = "SoftScreenEffects";
inline constexpr std::string_view kCapSuddenSounds = "CapSuddenSounds";
// 0: no replays of the runs are kept (missing: 1).
inline constexpr std::string_view kRecordReplays = "RecordReplays";
// Not stored: the switch over the five comfort settings above.
inline constexpr std::string_view kComfort = "Comfort";

// Records and counters.
inline constexpr std::string_view kBestScore = "HS";
// Kept apart from the normal best score, so each mode's record can be sent to its own table.
inline constexpr std::string_view kBestScoreDeaf = "HSDeafmode";
inline constexpr std::string_view kTimesPlayed = "TimesPlayed";
inline constexpr std::string_view kLost = "Lost";
inline constexpr std::string_view kFriendSeen = "FriendSeen";

// Other.
inline constexpr std::string_view kNewsKey = "NewsKey";
// A developer's: the run shows its diagnostic line.
inline constexpr std::string_view kShowDebugText = "ShowDebugText";
inline constexpr std::string_view kUserName = "UserName";

}  // namespace murk::keys
