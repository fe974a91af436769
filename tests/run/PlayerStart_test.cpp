/*
 * Checks what a started run does with its stored settings, above all the Difficulty value. Each
 * test gives a MainRun the console lines and options to start with, steps it by frames or seconds,
 * then reads the player, the hud's objects, the prefs and the harness's output. The modes met here
 * are 2 as the fallback, 5 as the free mode and 7 as a value the game does not know. The touch
 * flag is the one state that outlives a run, so the tests that depend on it reset it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/InputRouter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "platform/Prefs.h"
#include "support/MainRun.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using murk::testing::MainRun;

// Contains compares this with whole lines of the output, so prefix, punctuation and trailing dots
// must match exactly.
const std::string kWarning =
    "notify[warning]: There was a problem loading the difficulty settings; It's set to Medium by default...";

TEST(PlayerStartTest, NoStoredDifficultyWarnsPlaysMediumAndRemovesTheRunControl) {
  MainRun run;
  run.Frames(1);
  EXPECT_THAT(run.harness.output(), Contains(kWarning));
  EXPECT_EQ(run.player().difficulty, 2);
  // A missing setting and an unknown one give the same warning and the same difficulty; only the
  // run control, gone here and kept for 7, tells them apart.
  EXPECT_EQ(run.scene().Find("Hud/runButton"), nullptr);
  EXPECT_EQ(run.prefs().GetInt("TimesPlayed"), 1);
}

TEST(PlayerStartTest, UnknownDifficultyWarnsButKeepsTheRunControl) {
  MainRun run({"prefs set Difficulty 7 int"});
  run.Frames(1);
  EXPECT_THAT(run.harness.output(), Contains(kWarning));
  EXPECT_EQ(run.player().difficulty, 2);
  EXPECT_NE(run.scene().Find("Hud/runButton"), nullptr);
}

TEST(PlayerStartTest, FreeModeHasNoCountdownCreatureOrExit) {
  MainRun run({"prefs set Difficulty 5 int"});
  // Two minutes give a countdown or a creature time to show itself, and pass the session check,
  // which comes after about four seconds.
  run.Seconds(120);
  murk::Player& player = run.player();
  const engine::Label& timer = *run.object("Hud/timerText").Get<engine::Label>();
  EXPECT_EQ(timer.text, "FREE MODE");
  EXPECT_EQ(timer.fontSize, 35);
  EXPECT_EQ(timer.color, glm::vec4(1, 1, 1, 1)) << "never turns red";
  EXPECT_EQ(run.scene().Find("Hud/detectionEye"), nullptr);
  EXPECT_EQ(player.thisController->m_RunSpeed, 5);
  EXPECT_FALSE(player.temp);
  EXPECT_FALSE(player.exit);
  // A free run is not counted: the key stays absent, where the run without a stored difficulty
  // leaves 1.
  EXPECT_EQ(run.prefs().HasKey("TimesPlayed"), false);
  EXPECT_THAT(run.harness.output(), Contains("log: Not Connected")) << "the session check still runs";
  // Present does not mean shown: on a desktop the control stays in the scene but inactive.
  EXPECT_NE(run.scene().Find("Hud/runButton"), nullptr);
}

TEST(PlayerStartTest, TheOnScreenRunControlRunsWhileATouchHoldsIt) {
  for (const char* difficulty : {"5", "7"}) {  // the modes that keep the control
    MainRun run({std::string("prefs set Difficulty ") + difficulty + " int"}, {"--platform", "android"});
    run.Frames(1);
    const murk::FirstPersonController& body = *run.player().thisController;
    const glm::vec2 screen = run.harness.game().engine().input().screenSize();
    // The point comes from the laid-out control, so the touches follow it if the hud's layout
    // changes.
    const glm::vec2 on = engine::ScreenBoxOf(run.object("Hud/runButton"), screen).centre();
    const auto touch = [&](const std::string& action, glm::vec2 at) {
      // The 1 is the same in each line, so down, move and up belong to one finger.
      run.harness.RunLine("touch " + action + " 1 " + std::to_string(at.x) + " " + std::to_string(at.y));
      run.Seconds(0.1);  // the body reads its input at the physics steps, before the frame's steps
    };
    touch("down", on);
    EXPECT_FALSE(body.walking()) << difficulty;
    touch("move", on - glm::vec2(300, 0));
    EXPECT_FALSE(body.walking()) << difficulty << ": the finger slid off, still held";
    touch("up", on - glm::vec2(300, 0));
    EXPECT_TRUE(body.walking()) << difficulty;
    // The same place as the slide's end, but pressed there first: the hold starts only with a
    // touch that goes down on the control.
    touch("down", on - glm::vec2(300, 0));
    EXPECT_TRUE(body.walking()) << difficulty << ": a touch beside the control";
  }
}

TEST(PlayerStartTest, DebugLineNamesThePlatformAndTouchFlag) {
  MainRun run({"prefs set Difficulty 1 int"});
  run.Frames(1);
  EXPECT_EQ(run.object("Hud/debugText").Get<engine::Label>()->text, "Platform: Linux\nTouch input: False");
}

// The line is for developers: a run shows it only with their setting.
TEST(PlayerStartTest, TheDebugLineShowsOnlyWithTheDevelopersSetting) {
  for (const bool set : {false, true}) {
    MainRun run({"prefs set Difficulty 1 int", set ? "prefs set ShowDebugText 1 int" : "prefs set ShowDebugText 0 int"});
    run.Frames(1);
    // The setting governs showing alone; the test above reads the line's text without storing it.
    EXPECT_EQ(run.object("Hud/debugText").activeInHierarchy(), set);
  }
}

// The free mode has no eye to fill the gauge, and its run control is a touch control: neither
// shows on a desktop; the control shows where touch controls are wanted.
TEST(PlayerStartTest, TheFreeModeShowsTheRunControlOnlyForTouchAndNoGauge) {
  struct Case {
    const char* platform;
    const char* touch;
    bool runControl;
  };
  // Android shows the control even with a stored 0, while on the web the stored value decides.
  for (const Case& c : {Case{"desktop", "0", false}, Case{"android", "0", true}, Case{"web", "1", true},
                        Case{"web", "0", false}}) {
    murk::InputRouter::touchInputActive = false;  // the flag is process-wide, as on a device
    MainRun run({"prefs set Difficulty 5 int", std::string("prefs set TouchInput ") + c.touch + " int"},
                {"--platform", c.platform});
    run.Frames(2);
    EXPECT_EQ(run.object("Hud/runButton").activeInHierarchy(), c.runControl) << c.platform << " " << c.touch;
    EXPECT_FALSE(run.object("Hud/detectionEyeBar").activeInHierarchy()) << c.platform;
  }
}

TEST(PlayerStartTest, TouchInputIsReadOnTheWebOnly) {
  for (const char* platform : {"web", "desktop"}) {
    // Web runs first and turns the flag on, which could otherwise carry over into the desktop run.
    murk::InputRouter::touchInputActive = false;  // the flag is process-wide, as on a device
    MainRun run({"prefs set Difficulty 1 int", "prefs set TouchInput 1 int"}, {"--platform", platform});
    run.Frames(1);
    const std::string expected = std::string(platform) == "web" ? "True" : "False";
    EXPECT_THAT(run.object("Hud/debugText").Get<engine::Label>()->text, HasSubstr("Touch input: " + expected))
        << platform;
  }
}

TEST(PlayerStartTest, SessionCheckAfterFourSecondsSetsConnected) {
  MainRun run({"prefs set Difficulty 2 int", "portal signed-in-false"});
  // 3.9 seconds stop just short of the check and the next 0.2 reach 4.1, so the pair brackets the
  // four-second mark.
  run.Seconds(3.9);
  EXPECT_FALSE(run.player().connected);
  run.Seconds(0.2);
  run.Frames(1);
  EXPECT_TRUE(run.player().connected) << "a present answer counts, whatever its value";
  EXPECT_THAT(run.harness.output(), Contains("log: Connected"));
}

}  // namespace
