/*
 * Checks the exit of the main scene, from its delayed appearance and its calls to the ring around
 * it and the win. RunAt starts a run at a given difficulty, and the cases first play a little over
 * seven seconds, because "teleport exit" needs an exit to measure from. Distance then decides what
 * happens: far away the exit is only seen, in a middle ring a viewing check runs, and close up the
 * run is won.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "progress/Scoring.h"
#include "platform/Prefs.h"
#include "support/MainRun.h"

namespace {

using ::testing::Contains;
using murk::testing::MainRun;

// The run is returned as a temporary, so it is built directly in the caller's variable and is
// neither copied nor moved.
MainRun RunAt(int difficulty, const char* portal = "portal signed-out") {
  return MainRun({"prefs set Difficulty " + std::to_string(difficulty) + " int", "prefs set Intro 1 int", portal});
}

// Lists the clips the exit's source started as its main sound, in order. One-shots on the same
// source are left out, since they are not calls.
std::vector<std::string> ExitCalls(murk::Player& player) {
  std::vector<std::string> calls;
  for (const auto& started : player.exitAudioSource->history())
    if (!started.oneShot) calls.push_back(started.clip);
  return calls;
}

TEST(PlayerExitTest, ExitStandsSevenSecondsInAndPausedTimeDoesNotCount) {
  MainRun run = RunAt(2);
  run.Seconds(3);
  run.player().ResumeOrPause();
  run.Seconds(10);
  run.player().ResumeOrPause();
  // 3 s before the pause and 3.9 s after it make 6.9 s of play; the ten paused seconds would have
  // passed the limit long ago. Another 0.2 s crosses the seven.
  run.Seconds(3.9);
  EXPECT_FALSE(run.player().exit);
  run.Seconds(0.2);
  ASSERT_TRUE(run.player().exit);
  EXPECT_EQ(run.player().exit->position(), run.player().exitSpawn->position());
  EXPECT_TRUE(run.player().exitAudioSource->isPlaying()) << "it calls when placed";
}

TEST(PlayerExitTest, LaterCallsComeByDifficultyAndAreNeverTheFirstClip) {
  struct Case {
    int difficulty;
    double period;
  };
  // The period is the seconds between calls: 21 at difficulty 1 and 71 at difficulty 4.
  for (const Case& c : {Case{1, 21}, Case{4, 71}}) {
    MainRun run = RunAt(c.difficulty);
    run.player().timerTime = 10000;  // long enough to hear many calls
    run.Seconds(7.05);
    murk::Player& player = run.player();
    ASSERT_EQ(ExitCalls(player).size(), 1u);
    // With the first call at 7 s and a period of 21, the next are due at 28, 49 and 70. The steps
    // stop at 27.95 with one call, then at 28.15, and end at 70.15 with four.
    run.Seconds(c.period - 0.1);
    EXPECT_EQ(ExitCalls(player).size(), 1u) << c.difficulty;
    run.Seconds(0.2);
    run.Seconds(c.period * 2);
    const auto calls = ExitCalls(player);
    ASSERT_EQ(calls.size(), 4u) << c.difficulty;
    // Starts at 1 because the first entry is the call made when the exit was placed, whose clip
    // the later ones must avoid.
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_NE(calls[i], calls[0]);
  }
}

TEST(PlayerExitTest, LingeringInTheRingAwardsTheViewTrophyOnce) {
  MainRun run = RunAt(3);
  run.Seconds(7.1);
  run.harness.Run({"teleport exit 3", "frames 1"});
  EXPECT_TRUE(run.player().checkingView);
  // With the frame before it this makes just under 30 s in the ring; the next 0.3 s goes past the
  // thirty that earn the trophy.
  run.Seconds(29.8);
  EXPECT_EQ(run.prefs().GetInt("CheckingView"), 0);
  run.Seconds(0.3);
  EXPECT_EQ(run.prefs().GetInt("CheckingView"), 1);
  EXPECT_THAT(run.harness.output(), Contains("notify: You have unlocked a trophy! It's saved until you sync..."));
}

TEST(PlayerExitTest, LeavingTheRingRestartsTheCheckAndComingCloseWins) {
  MainRun run = RunAt(3);
  run.Seconds(7.1);
  // The two stays of 20 s would add up to 40, but stepping out to 5.5 units between them drops the
  // first, and neither reaches 30 alone.
  run.harness.Run({"teleport exit 2.5", "frames 1"});
  run.Seconds(20);
  run.harness.Run({"teleport exit 5.5", "frames 1"});
  EXPECT_FALSE(run.player().checkingView);
  run.harness.Run({"teleport exit 4", "frames 1"});
  run.Seconds(20);
  EXPECT_EQ(run.prefs().GetInt("CheckingView"), 0) << "the check started over";
  // 1.9 units is already inside the ring's inner edge, so the check stops, yet it is not close
  // enough to win; 1.2 is.
  run.harness.Run({"teleport exit 1.9", "frames 1"});
  EXPECT_FALSE(run.player().checkingView);
  EXPECT_FALSE(run.player().ended);
  run.harness.Run({"teleport exit 1.2", "frames 1"});
  murk::Player& player = run.player();
  EXPECT_TRUE(player.ended);
  EXPECT_FALSE(player.thisController->enabled());
  EXPECT_FALSE(player.exitAudioSource->isPlaying());
  EXPECT_TRUE(run.object("Hud/endScreen").activeSelf());
  // 1700 is the value that goes with difficulty 3. The time left is still in timerTime, as a win
  // does not clear it the way a time-out does.
  EXPECT_EQ(player.scoreButPleaseDontHack, murk::ScoreFor(player.timerTime, 1700));
  EXPECT_EQ(run.object("Hud/endScreen/scoreText").Get<engine::Label>()->text,
            "Score: " + std::to_string(player.scoreButPleaseDontHack));
  EXPECT_TRUE(run.harness.game().engine().input().cursorVisible());
}

TEST(PlayerExitTest, AWinWithAnAbsurdTimeLeftScoresTheHighestScore) {
  MainRun run = RunAt(4);
  run.Seconds(7.1);
  // Far more time than a run can have, so that the score passes the int range and has to stop at
  // 2147483647.
  run.player().timerTime = 3e9f;
  run.harness.Run({"teleport exit 1", "frames 1"});
  ASSERT_TRUE(run.player().ended);
  EXPECT_EQ(run.object("Hud/endScreen/scoreText").Get<engine::Label>()->text, "Score: 2147483647");
}

TEST(PlayerExitTest, TheEyeFollowsTheExitInSight) {
  MainRun run = RunAt(2);
  run.Seconds(7.1);
  // 8 units is outside the ring, so the eye depends on sight alone.
  run.harness.Run({"teleport exit 8", "frames 1"});
  EXPECT_TRUE(run.player().exitSeen);
  EXPECT_TRUE(run.object("Hud/endEye").activeSelf());
  EXPECT_EQ(run.object("Hud/detectionEye").Get<engine::Image>()->picture.name, "eye_seen");
  murk::Player& player = run.player();
  // Half a turn from the present heading puts the exit behind the player without changing the
  // distance.
  player.thisController->Face(murk::HeadingOf(player.object().rotation()) + 180, 0.0f);
  run.Frames(1);
  EXPECT_FALSE(run.player().exitSeen);
  EXPECT_FALSE(run.object("Hud/endEye").activeSelf());
}

}  // namespace
