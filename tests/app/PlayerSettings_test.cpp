/*
 * Checks the player's settings from the console line to where they take effect: the camera, the
 * audio mix, the printed state and a second game started on the same data folder. It also covers
 * erasing everything and refusing bad input. Values are read after a frame has run where they must
 * reach the camera or the mix.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "support/GameHarness.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

nlohmann::json SettingsInState(GameHarness& harness) {
  harness.Run("state");
  return nlohmann::json::parse(harness.LastStartingWith("{"))["settings"];
}

TEST(PlayerSettingsConsole, SetSettingsApplyAtOnceShowInStateAndOutliveTheGame) {
  MainRun run;
  // The order of the last two matters. Comfort switches on a group of settings, and switching
  // SoftFlicker off afterwards breaks the group: Comfort then reads 0, while the other four
  // members stay at 1.
  run.harness.Run({"settings set FieldOfView 85", "settings set InvertLook 1", "settings set MasterVolume 0.5",
                   "settings set MusicVolume 0.25", "settings set EffectsVolume 0.75", "settings set MonoSound 1",
                   "settings set HeadRelatedSound 0", "settings set Captions 1", "settings set Comfort 1",
                   "settings set SoftFlicker 0"});
  run.Frames(1);
  const engine::Camera& camera = *engine::MainCamera(run.scene());
  EXPECT_EQ(camera.fieldOfView, 85);
  const engine::AudioMix& mix = run.harness.game().engine().audioMix();
  // Halves and quarters have exact binary forms, so these volumes can be compared without a
  // tolerance.
  EXPECT_EQ(mix.master, 0.5f);
  EXPECT_EQ(mix.music, 0.25f);
  EXPECT_EQ(mix.effects, 0.75f);
  EXPECT_TRUE(mix.mono);
  EXPECT_FALSE(mix.headRelated);
  const nlohmann::json expected = {{"FieldOfView", 85},   {"InvertLook", 1},        {"MasterVolume", 0.5},
                                   {"MusicVolume", 0.25},  {"EffectsVolume", 0.75},  {"MonoSound", 1},
                                   {"HeadRelatedSound", 0}, {"Captions", 1},          {"Comfort", 0},
                                   {"HeadBob", 0},          {"FovKick", 0},           {"SoftFlicker", 0},
                                   {"SoftScreenEffects", 1}, {"CapSuddenSounds", 1}};
  // Goes through the expected keys only, so other settings in the state, such as key bindings,
  // don't disturb the check. It serves both the running and the restarted game.
  const auto expectShown = [&expected](const nlohmann::json& shown) {
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(shown[key], value) << key;
  };
  expectShown(SettingsInState(run.harness));

  GameHarness restarted({"--data-dir", run.harness.dataDir().string()});
  restarted.Run("settings list");
  EXPECT_EQ(restarted.LastStartingWith("settings: FieldOfView"), "settings: FieldOfView 85 (60 to 100)");
  EXPECT_EQ(restarted.LastStartingWith("settings: Comfort"),
            "settings: Comfort 0 (0 to 1) on: HeadBob, FovKick, SoftScreenEffects, CapSuddenSounds");
  expectShown(SettingsInState(restarted));
}

TEST(PlayerSettingsConsole, EraseAllBringsTheDefaultsBack) {
  // Each of the three starts away from its default, so a value that erasing failed to restore
  // would show.
  MainRun run({"settings set FieldOfView 99", "settings set MusicVolume 0", "settings set HeadRelatedSound 0"});
  run.harness.Run("prefs clear");
  run.Frames(1);
  EXPECT_EQ(run.harness.game().engine().audioMix().music, 1);
  EXPECT_TRUE(run.harness.game().engine().audioMix().headRelated) << "on while not stored";
  EXPECT_EQ(SettingsInState(run.harness)["FieldOfView"], 60);
}

TEST(PlayerSettingsConsole, BadNamesAndValuesAreRefusedAndChangeNothing) {
  GameHarness harness;
  for (const char* line : {"settings set FieldOfView 120", "settings set FieldOfView x", "settings set InvertLook 0.5",
                           "settings set Nothing 1", "settings wobble"}) {
    SCOPED_TRACE(line);
    const std::vector<std::string> printed = harness.Run(line);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().rfind("error: ", 0), 0u) << printed.back();
  }
  // FieldOfView was tried with a number above its range and with a word, InvertLook with a
  // fraction; both must still hold their defaults.
  EXPECT_EQ(SettingsInState(harness)["FieldOfView"], 60);
  EXPECT_EQ(SettingsInState(harness)["InvertLook"], 0);
}

}  // namespace
}  // namespace murk::testing
