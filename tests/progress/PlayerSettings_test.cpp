/*
 * Checks how player settings are read from and written to an in-memory preference store. Writes
 * are refused when out of range, while reads bring whatever is stored back into range or to the
 * default. The comfort switch is the special case: it has no stored value of its own and is worked
 * out from the settings it controls.
 */
#include "progress/PlayerSettings.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/memory/MemoryPrefs.h"
#include "progress/Keys.h"

namespace murk {
namespace {

TEST(PlayerSettings, UnstoredTheyHoldTheirDefaultsAndEraseAllBringsThemBack) {
  MemoryPrefs prefs;
  const engine::AudioMix fresh = ReadAudioMix(prefs);
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kFieldOfView), 60);
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kInvertLook), 0);
  EXPECT_EQ(fresh.master, 1);
  EXPECT_EQ(fresh.music, 1);
  EXPECT_EQ(fresh.effects, 1);
  // Yes/no settings get 1 and the others a point a quarter of the way up their range. For the
  // field of view that is 60 + 0.25 * 40 = 70, which differs from its default of 60.
  for (const PlayerSetting& setting : PlayerSettings())
    ASSERT_TRUE(WritePlayerSetting(prefs, setting, setting.yesNo ? 1 : setting.lowest + 0.25f * (setting.highest - setting.lowest)));
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kFieldOfView), 70);
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kInvertLook), 1);
  EXPECT_EQ(ReadAudioMix(prefs).music, 0.25f);
  prefs.DeleteAll();
  for (const PlayerSetting& setting : PlayerSettings()) EXPECT_EQ(ReadPlayerSetting(prefs, setting), setting.fallback) << setting.key;
}

TEST(PlayerSettings, ValuesOutOfRangeAreRefusedAndStoredOnesReadWithinIt) {
  MemoryPrefs prefs;
  const PlayerSetting& fov = *FindPlayerSetting(keys::kFieldOfView);
  const PlayerSetting& invert = *FindPlayerSetting(keys::kInvertLook);
  // NaN needs its own case because it compares false with both bounds, so a check for too low or
  // too high alone would let it through.
  for (const float refused : {59.0f, 101.0f, std::numeric_limits<float>::quiet_NaN(), INFINITY})
    EXPECT_FALSE(WritePlayerSetting(prefs, fov, refused)) << refused;
  EXPECT_FALSE(WritePlayerSetting(prefs, invert, 0.5f));
  // A refused write leaves the store as it was, without even creating the key.
  EXPECT_FALSE(prefs.HasKey(keys::kFieldOfView));
  EXPECT_FALSE(prefs.HasKey(keys::kInvertLook));
  EXPECT_EQ(FindPlayerSetting("Nothing"), nullptr);

  // Written by hand, or by an older build.
  prefs.SetFloat(keys::kFieldOfView, 500);
  // These values go straight into the store, past the range check of WritePlayerSetting. Reading
  // clamps numbers to the nearest bound, 500 to 100 and -3 to 0, but a yes/no value of 7 is not
  // clamped to 1.
  prefs.SetFloat(keys::kMasterVolume, -3);
  prefs.SetInt(keys::kInvertLook, 7);
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kFieldOfView), 100);
  EXPECT_EQ(ReadAudioMix(prefs).master, 0);
  EXPECT_EQ(ReadPlayerSetting(prefs, keys::kInvertLook), 0) << "only 1 means yes";
}

TEST(PlayerSettings, TheComfortSwitchSetsItsPiecesAndShowsWhichAreOn) {
  MemoryPrefs prefs;
  const PlayerSetting& comfort = *FindPlayerSetting(keys::kComfort);
  const std::vector<std::string_view> all{keys::kHeadBob, keys::kFovKick, keys::kSoftFlicker, keys::kSoftScreenEffects,
                                          keys::kCapSuddenSounds};
  EXPECT_TRUE(SwitchedOn(prefs, comfort).empty());
  ASSERT_TRUE(WritePlayerSetting(prefs, comfort, 1));
  EXPECT_EQ(SwitchedOn(prefs, comfort), all);
  EXPECT_EQ(ReadPlayerSetting(prefs, comfort), 1);
  // The pieces point in different directions: comfort means head bob off but the sudden-sound cap
  // on. SwitchedOn lists a piece when it is on its comfortable side, not when its value is 1.
  EXPECT_FALSE(PlayerSettingOn(prefs, keys::kHeadBob));
  EXPECT_TRUE(PlayerSettingOn(prefs, keys::kCapSuddenSounds));
  EXPECT_FALSE(prefs.HasKey(keys::kComfort)) << "the switch is not stored itself";

  // One piece back to its default: the switch reads off and shows the four still on.
  ASSERT_TRUE(WritePlayerSetting(prefs, *FindPlayerSetting(keys::kHeadBob), 1));
  EXPECT_EQ(ReadPlayerSetting(prefs, comfort), 0);
  // The remaining pieces keep their order, so the expected list is the full one without its first
  // entry.
  EXPECT_EQ(SwitchedOn(prefs, comfort), std::vector<std::string_view>(all.begin() + 1, all.end()));

  EXPECT_FALSE(WritePlayerSetting(prefs, comfort, 0.5f));
  // Turning the switch off works from a mixed state too: each piece goes to its default, including
  // head bob, which is there already.
  ASSERT_TRUE(WritePlayerSetting(prefs, comfort, 0));
  EXPECT_TRUE(SwitchedOn(prefs, comfort).empty());
  EXPECT_TRUE(PlayerSettingOn(prefs, keys::kHeadBob));
  EXPECT_TRUE(PlayerSettingOn(prefs, keys::kFovKick));
  EXPECT_FALSE(PlayerSettingOn(prefs, keys::kSoftFlicker));
}

}  // namespace
}  // namespace murk
