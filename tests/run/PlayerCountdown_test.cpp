/*
 * Checks the main player's countdown and what follows from its end: the label, the loss and its
 * trophies, pausing, and the focus in the end panels. MainRun plays the real scene from text
 * commands. The cases usually set timerTime just before a threshold and step single frames, which
 * makes the frame of each change exact. Pause and the end of the run share the clock's scale, the
 * controller and the cursor, so several cases mix the two in both orders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "platform/Prefs.h"
#include "support/MainRun.h"

namespace {

using ::testing::Contains;
using murk::testing::MainRun;

// Each case gets its own run at difficulty 4, which starts with 300 seconds.
class PlayerCountdownTest : public ::testing::Test {
 protected:
  engine::Label& timer() { return *run.object("Hud/timerText").Get<engine::Label>(); }
  MainRun run{{"prefs set Difficulty 4 int"}};
};

TEST_F(PlayerCountdownTest, ShowsMinutesAndSecondsFromTheFirstFrame) {
  run.Frames(1);
  EXPECT_EQ(timer().text, "4:59");
  // The added 1/60 is what the next frame takes off, leaving 65.5. The half second keeps float
  // rounding away from a whole-second edge.
  run.player().timerTime = 65.5f + 1.0f / 60;
  run.Frames(1);
  EXPECT_EQ(timer().text, "1:05");
}

TEST_F(PlayerCountdownTest, TurnsRedBelowThirtySeconds) {
  // Two frames leave 30.017, still white; after seven in all, 29.933 is left and the label is red.
  run.player().timerTime = 30.05f;
  run.Frames(2);
  EXPECT_EQ(timer().color, glm::vec4(1, 1, 1, 1));
  run.Frames(5);
  EXPECT_EQ(timer().color, glm::vec4(1, 0, 0, 1));
}

TEST_F(PlayerCountdownTest, TimeOutLosesInTheFrameTheLastSecondStarts) {
  // 1.03 becomes 1.013 and then 0.997, so the second frame is the first with no whole second left.
  run.player().timerTime = 1.03f;
  run.Frames(1);
  EXPECT_FALSE(run.player().ended);
  run.Frames(1);
  murk::Player& player = run.player();
  EXPECT_TRUE(player.ended);
  EXPECT_EQ(player.timerTime, 0);
  EXPECT_EQ(timer().text, "0:00");
  EXPECT_TRUE(run.object("Hud/failPanel").activeSelf());
  EXPECT_EQ(run.object("Hud/failPanel/deathNote").Get<engine::Label>()->text, "You have been drowned in your nightmares");
  EXPECT_FALSE(player.thisController->enabled());
  EXPECT_EQ(run.prefs().GetInt("Lost"), 1);
  EXPECT_EQ(run.prefs().GetInt("Mazed"), 1);
  // Stops the case here if nothing was played, since back() on an empty history is undefined.
  ASSERT_FALSE(player.thisAudioSource->history().empty());
  // Any clip whose name starts with "death" will do.
  EXPECT_EQ(player.thisAudioSource->history().back().clip.rfind("death", 0), 0u);
  EXPECT_THAT(run.harness.output(), Contains("notify: You have unlocked a trophy! It's saved until you sync..."));
  EXPECT_TRUE(run.harness.game().engine().input().cursorVisible());
}

TEST_F(PlayerCountdownTest, AFrameLongerThanTheTimeLeftShowsZeroNotANegativeSecond) {
  // The frame's 0.0167 s exceeds the 0.005 s left, so plain subtraction would go below zero.
  run.player().timerTime = 0.005f;
  run.Frames(1);
  EXPECT_TRUE(run.player().ended);
  EXPECT_EQ(timer().text, "0:00");
}

TEST_F(PlayerCountdownTest, AnAbsurdTimeLeftCountsDownWithoutEndingTheRun) {
  // 3e9 is above the int maximum, so the whole seconds are capped at 2147483647, which is 35791394
  // minutes and 7 seconds. Floats of this size are 256 apart, so taking off 1/60 s does not even
  // change timerTime.
  run.player().timerTime = 3e9f;
  run.Frames(2);
  EXPECT_FALSE(run.player().ended);
  EXPECT_EQ(run.player().timerTimeInt, 2147483647) << "the whole seconds keep to the int range";
  EXPECT_EQ(timer().text, "35791394:07");
}

TEST_F(PlayerCountdownTest, TheHundredthTimeOutAwardsNoob) {
  // The time-out adds one to the stored count: 98 becomes 99 and awards nothing, while 99 in the
  // second run becomes 100.
  run.prefs().SetInt("Lost", 98);
  run.player().timerTime = 0.5f;
  run.Frames(1);
  EXPECT_EQ(run.prefs().GetInt("NOOB"), 0) << "the 99th";
  MainRun again({"prefs set Difficulty 4 int"});
  again.prefs().SetInt("Lost", 99);
  again.player().timerTime = 0.5f;
  again.Frames(1);
  EXPECT_EQ(again.prefs().GetInt("NOOB"), 1);
}

TEST_F(PlayerCountdownTest, PauseInputPausesAndOnlyTheControlResumes) {
  run.Frames(1);
  // Pressing and releasing each get a frame of their own, so that the input sees both changes.
  run.harness.Run({"press Pause", "frames 1", "release Pause", "frames 1"});
  murk::Player& player = run.player();
  EXPECT_TRUE(player.paused);
  EXPECT_TRUE(run.object("Hud/PausePanel").activeSelf());
  EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 0);
  // Exact equality is meant: at time scale 0 not even a fraction may be taken off.
  const float frozen = player.timerTime;
  // Thirty seconds is far more than the seven the exit waits for when the game is not paused.
  run.Seconds(30);
  EXPECT_EQ(player.timerTime, frozen);
  EXPECT_FALSE(player.exit) << "the exit's wait holds while paused";
  run.harness.Run({"press Pause", "frames 1", "release Pause", "frames 1"});
  EXPECT_TRUE(player.paused) << "the input only pauses";
  run.harness.Run("click resumeButton");
  EXPECT_FALSE(player.paused);
  EXPECT_FALSE(run.object("Hud/PausePanel").activeSelf());
  EXPECT_TRUE(player.thisController->enabled());
}

TEST(PlayerPauseTest, PauseReleasedInTheFrameTheRunEndsOpensNothing) {
  // The run ends by time-out and by reaching the exit in the frame in which "Pause" is let go.
  for (const char* ending : {"timer 0.5", "teleport exit 1"}) {
    MainRun run({"prefs set Difficulty 4 int"});
    // The 7.2 s let the exit appear, which "teleport exit" needs. The ending and the release are
    // then given before the same single frame, so both are handled in it.
    run.harness.Run({"run 7.2", "press Pause", "frames 1", ending, "release Pause", "frames 1"});
    murk::Player& player = run.player();
    ASSERT_TRUE(player.ended) << ending;
    EXPECT_FALSE(player.paused) << ending;
    EXPECT_FALSE(run.object("Hud/PausePanel").activeSelf()) << ending;
    EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 1) << ending;
    // Calls the method directly, past the input, to show that it refuses by itself to pause a
    // finished run.
    player.ResumeOrPause();
    EXPECT_FALSE(player.paused) << ending << ": nothing to pause once the run is over";
    EXPECT_FALSE(player.thisController->enabled()) << ending;
  }
}

TEST(PlayerPanelsTest, AMovementKeyHeldAsTheRunEndsMovesNoFocus) {
  struct Case {
    const char* ending;
    const char* panel;
    const char* first;
    const char* second;
  };
  // Each ending opens its own panel, with its own first and second button.
  for (const Case& c : {Case{"timer 0.5", "Hud/failPanel", "retryButton", "failMenuButton"},
                        Case{"teleport exit 1", "Hud/endScreen", "endRetryButton", "endMenuButton"}}) {
    MainRun run({"prefs set Difficulty 4 int"});
    // The axis is already down before the panel opens and stays down for five more frames. Only a
    // return to 0 followed by a new press may move the focus.
    run.harness.Run({"run 7.2", "axis Vertical -1", "frames 5", c.ending, "frames 5"});
    const auto* navigator = run.object(c.panel).Get<engine::FocusNavigator>();
    ASSERT_TRUE(run.object(c.panel).activeInHierarchy()) << c.ending;
    ASSERT_NE(navigator->focused(), nullptr) << c.ending;
    EXPECT_EQ(navigator->focused()->object().name(), c.first) << c.ending << ": the key was held before";
    run.harness.Run({"axis Vertical 0", "frames 1", "axis Vertical -1", "frames 1"});
    EXPECT_EQ(navigator->focused()->object().name(), c.second) << c.ending << ": a new press moves it";
  }
}

TEST_F(PlayerCountdownTest, ResumingARunThatEndedWhilePausedKeepsTheBodyStill) {
  // The run ends while the clock stands still: no time passes in the frame, but with nothing left
  // on the timer it still counts as a time-out.
  run.harness.Run({"frames 1", "press Pause", "frames 1", "release Pause", "frames 1", "timer 0", "frames 1"});
  murk::Player& player = run.player();
  ASSERT_TRUE(player.ended);
  run.harness.Run("click resumeButton");
  EXPECT_FALSE(player.paused);
  // Resuming restores the clock even after the end, but it must not hand control of the body back.
  EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 1);
  EXPECT_FALSE(player.thisController->enabled());
  EXPECT_TRUE(run.harness.game().engine().input().cursorVisible()) << "the fail panel keeps the cursor";
}

TEST_F(PlayerCountdownTest, LeavingAPausedRunRestoresTheTimeScale) {
  run.harness.Run({"press Pause", "frames 1", "release Pause", "frames 1", "click pauseMenuButton"});
  // The clock belongs to the engine and not to the scene, so a scale left at 0 would freeze the
  // menu as well.
  EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 1);
  EXPECT_EQ(run.harness.game().engine().scenes().activeName(), "Menu");
}

}  // namespace
