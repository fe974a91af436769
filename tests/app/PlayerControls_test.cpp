/*
 * Checks key, button and gamepad settings by their effect in play as well as by their stored
 * values. Settings are changed through console lines; then a key is held or the stick pushed, and
 * the distance or turn of the player's body is measured. The settings part of the printed state
 * shows what the game itself believes.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "controls/LookAngles.h"
#include "engine/input/InjectedInput.h"
#include "support/GameHarness.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

// The state is printed as a line of JSON among the other output, so the latest line starting with
// a brace is the one just asked for.
nlohmann::json SettingsInState(GameHarness& harness) {
  harness.Run("state");
  return nlohmann::json::parse(harness.LastStartingWith("{"))["settings"];
}

// How far the body walks in half a second with the key held.
float WalkedWith(MainRun& run, int scancode) {
  const glm::vec3 before = run.object("Player").position();
  run.harness.RunLine("key " + std::to_string(scancode) + " down");
  run.Seconds(0.5);
  run.harness.RunLine("key " + std::to_string(scancode) + " up");
  const glm::vec3 after = run.object("Player").position();
  // Waits with the key released so the body comes to rest and the next measurement starts clean.
  // The end position was taken before this, and height is left out of the distance.
  run.Seconds(0.5);
  return glm::distance(glm::vec2(before.x, before.z), glm::vec2(after.x, after.z));
}

// Physical key codes as the settings store them: 26 is W and 12 is I.
constexpr int kW = 26;
constexpr int kI = 12;

TEST(PlayerControls, AReboundKeyMovesTheBodyAndTheOldOneNoLongerDoes) {
  MainRun run;
  run.Seconds(0.5);
  ASSERT_GT(WalkedWith(run, kW), 0.5f) << "W walks by default";
  run.harness.Run("settings set KeyForward 12");
  EXPECT_GT(WalkedWith(run, kI), 0.5f);
  EXPECT_LT(WalkedWith(run, kW), 0.01f);
  EXPECT_EQ(SettingsInState(run.harness)["KeyForward"], kI);

  // A second game on the same data folder shows that the binding was stored and not just held in
  // memory.
  GameHarness restarted({"--data-dir", run.harness.dataDir().string()});
  EXPECT_EQ(SettingsInState(restarted)["KeyForward"], kI);
  restarted.Run("settings list");
  EXPECT_EQ(restarted.LastStartingWith("settings: KeyForward"), "settings: KeyForward 12 (I)");
}

TEST(PlayerControls, AKeyOrButtonAnotherControlHasIsRefusedAndNothingChanges) {
  GameHarness harness;
  for (const char* line : {"settings set KeyRun 26", "settings set KeyRun 82", "settings set PadRun 6",
                           "settings set KeyRun 0", "settings set KeyRun 512", "settings set PadPause 15"}) {
    SCOPED_TRACE(line);
    const std::vector<std::string> printed = harness.Run(line);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().rfind("error: ", 0), 0u) << printed.back();
  }
  EXPECT_NE(harness.Run("settings set KeyRun 26").back().find("that is already Walk forward's"), std::string::npos);
  // After all the refusals the run control must still have the key and button it started with.
  const nlohmann::json settings = SettingsInState(harness);
  EXPECT_EQ(settings["KeyRun"], 225);
  EXPECT_EQ(settings["PadRun"], 9);
}

TEST(PlayerControls, EraseAllAndResetBringTheDefaultsBackEvenAfterKeysWereSwapped) {
  // A key in use is refused, so two controls can't be exchanged directly. Forward moves to 12,
  // which frees 26 for Back, which in turn frees 22 for Forward.
  MainRun run({"settings set KeyForward 12", "settings set KeyBack 26", "settings set KeyForward 22"});
  ASSERT_EQ(SettingsInState(run.harness)["KeyBack"], kW);
  // Erasing also forgets that the intro has played: the run is started again without it.
  run.harness.Run({"prefs clear", "prefs set Intro 1 int", "scene Main"});
  run.Seconds(0.5);
  EXPECT_GT(WalkedWith(run, kW), 0.5f);
  const nlohmann::json settings = SettingsInState(run.harness);
  EXPECT_EQ(settings["KeyForward"], kW);
  EXPECT_EQ(settings["KeyBack"], 22);
  run.harness.Run({"settings set KeyForward 12", "settings reset-controls"});
  EXPECT_EQ(SettingsInState(run.harness)["KeyForward"], kW);
  EXPECT_GT(WalkedWith(run, kW), 0.5f);
}

// Degrees the body turns in a few frames with the right stick held a little over.
float TurnedByStick(MainRun& run) {
  // Casting to a reference throws if the input isn't the injected kind, so the test can't go on
  // without its stick.
  auto& injected = dynamic_cast<engine::InjectedInput&>(run.harness.game().engine().input().backend());
  const float before = HeadingOf(run.object("Player").rotation());
  injected.SetStick(engine::Stick::Right, {0.5f, 0});
  run.Frames(6);
  injected.SetStick(engine::Stick::Right, {0, 0});
  run.Frames(1);
  return HeadingOf(run.object("Player").rotation()) - before;
}

TEST(PlayerControls, TheGamepadLooksAtItsOwnSensitivityAtOnce) {
  MainRun run;
  run.Seconds(0.5);
  const float plain = TurnedByStick(run);
  ASSERT_GT(plain, 1);
  run.harness.Run("settings set GamepadLookSensitivity 2");
  // Twice the sensitivity must give twice the turn, within a hundredth of the plain one.
  EXPECT_NEAR(TurnedByStick(run), 2 * plain, 1e-2 * plain);
  run.harness.Run("mouse 40 0");
  run.Frames(1);
  run.harness.Run("settings set GamepadLookSensitivity 0.25");
  const float before = HeadingOf(run.object("Player").rotation());
  run.harness.Run("mouse 40 0");
  run.Frames(2);
  // 40 counts at 0.1 times 2 is 8 degrees. Scaled by the gamepad's 0.25 it would be only 2, far
  // outside the tolerance.
  EXPECT_NEAR(HeadingOf(run.object("Player").rotation()) - before, 40 * 0.1f * 2, 0.05f) << "the mouse keeps its own";
}

}  // namespace
}  // namespace murk::testing
