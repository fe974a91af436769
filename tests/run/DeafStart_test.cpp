/*
 * Plays whole runs through DeafRun, whose constructor takes text commands for the stored
 * preferences and the portal's state and, optionally, another scene. Each case builds a fresh run,
 * advances it by frames or seconds, and then reads the player, the hud labels, the preferences and
 * the output lines. The start is checked by difficulty, then the time-out, the reduced VR Setup
 * scene, leaving for the menu, and the session check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "platform/Prefs.h"
#include "platform/VrDisplay.h"
#include "run/RunStart.h"
#include "support/DeafRun.h"

namespace {

using ::testing::Contains;
using ::testing::Not;
using murk::testing::DeafRun;

// Contains compares whole output lines, so the notify prefix has to be part of the expected text.
const std::string kWarning = std::string("notify[warning]: ") + murk::kDifficultyWarning;

// The hud stands before the headset's eyes in the VR scenes.
std::string HudPath(DeafRun& run) {
  return run.scene().name() == "Deaf" ? "Hud/" : "Player/CameraRig/VRHud/Hud/";
}
std::string TimerText(DeafRun& run) { return run.object(HudPath(run) + "timerText").Get<engine::Label>()->text; }

TEST(DeafStartTest, TheCountdownStartsByDifficulty) {
  struct Case {
    int difficulty;
    float countdown;
    const char* afterOneFrame;
  };
  // After one frame of 1/60 s, 600 has become 599.98, and the label cuts it to whole seconds: 599
  // is 9:59.
  for (const Case& c : {Case{1, 600, "9:59"}, Case{2, 480, "7:59"}, Case{3, 390, "6:29"}, Case{4, 300, "4:59"}}) {
    DeafRun run({"prefs set Difficulty " + std::to_string(c.difficulty) + " int"});
    run.Frames(1);
    EXPECT_EQ(run.player().difficulty, c.difficulty);
    // The tolerance is far below one frame's 0.0167 s, so a countdown that skips the first frame
    // or counts it twice fails.
    EXPECT_NEAR(run.player().timerTime, c.countdown - 1.0f / 60, 1e-3) << c.difficulty;
    EXPECT_EQ(TimerText(run), c.afterOneFrame);
    EXPECT_THAT(run.harness.output(), Not(Contains(kWarning)));
  }
}

TEST(DeafStartTest, AnyOtherStoredDifficultyWarnsAndPlaysMediumWithItsCountdown) {
  // Here 5 falls back to Medium just like 7 and -1, while in the MainRun scene 5 is a mode of its
  // own.
  for (const char* stored : {"", "prefs set Difficulty 5 int", "prefs set Difficulty 7 int", "prefs set Difficulty -1 int"}) {
    DeafRun run({stored});
    run.Frames(1);
    EXPECT_THAT(run.harness.output(), Contains(kWarning)) << stored;
    EXPECT_EQ(run.player().difficulty, 2) << stored;
    EXPECT_EQ(TimerText(run), "7:59") << stored;
    EXPECT_EQ(run.prefs().GetInt("TimesPlayed"), 1);
  }
}

TEST(DeafStartTest, TheTimerTurnsRedBelowThirtySecondsAndTheTimeOutIsALoss) {
  DeafRun run({"prefs set Difficulty 4 int"});
  run.Frames(1);
  // 30.03 less one frame is 30.013, still white; the second frame gives 29.997, the first value
  // below thirty.
  run.player().timerTime = 30.03f;
  run.Frames(1);
  const engine::Label& timer = *run.object("Hud/timerText").Get<engine::Label>();
  EXPECT_EQ(timer.color, glm::vec4(1));
  run.Frames(1);
  EXPECT_EQ(timer.color, glm::vec4(1, 0, 0, 1));
  // One frame leaves 1.013 and the run goes on. The next leaves 0.997, whose whole seconds are 0,
  // and that ends the run before the fraction is used up.
  run.player().timerTime = 1.03f;
  run.Frames(1);
  EXPECT_FALSE(run.player().ended);
  run.Frames(1);
  EXPECT_TRUE(run.player().ended);
  EXPECT_EQ(run.player().timerTime, 0);
  EXPECT_EQ(TimerText(run), "0:00");
  EXPECT_EQ(run.object("Hud/failPanel/deathNote").Get<engine::Label>()->text, "You have been drowned in your nightmares");
  EXPECT_FALSE(run.object("Hud/pauseButton").activeSelf());
  EXPECT_EQ(run.prefs().GetInt("Lost"), 1);
  EXPECT_EQ(run.prefs().GetInt("Mazed"), 1);
}

TEST(DeafStartTest, InVrSetupOnlyThePauseWorks) {
  DeafRun run({"prefs set Difficulty 1 int", "portal signed-in"}, "VR Setup");
  // A minute is well past the four seconds of the session check, so with a signed-in portal a
  // missing "Connected" means that the check was never started.
  run.Seconds(60);
  murk::Deaf& setUp = run.player();
  EXPECT_TRUE(setUp.isVRSetup);
  EXPECT_EQ(setUp.timerTime, 0);
  EXPECT_EQ(TimerText(run), "5:00") << "the label is never updated";
  EXPECT_FALSE(setUp.ended) << "no time-out";
  EXPECT_FALSE(setUp.temp);
  EXPECT_FALSE(setUp.exit);
  EXPECT_FALSE(setUp.connected);
  EXPECT_THAT(run.harness.output(), Not(Contains("log: Connected")));
  EXPECT_FALSE(run.prefs().HasKey("TimesPlayed"));
  EXPECT_THAT(run.harness.output(), Not(Contains(kWarning))) << "the difficulty is not read";

  run.harness.Run({"press Pause", "frames 1", "release Pause", "frames 1"});
  EXPECT_TRUE(setUp.paused);
  EXPECT_TRUE(run.object(HudPath(run) + "PausePanel").activeSelf());
  EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 0);
}

TEST(DeafStartTest, LeavingTurnsTheVrDisplayOffBeforeTheNextScene) {
  DeafRun run({"prefs set Difficulty 1 int"}, "VR Setup");
  run.Frames(1);
  murk::VrDisplay& display = run.harness.game().host().vr;
  // Switched on by hand, so that finding it off after the click proves a change.
  display.SetEnabled(true);
  run.harness.Run("click menuButton");
  // Checked before any frame passes: the display must already be off while the scene change is
  // still to come.
  EXPECT_FALSE(display.enabled());
  run.Frames(1);
  EXPECT_EQ(run.harness.game().engine().scenes().activeName(), "Menu");
}

TEST(DeafStartTest, TheSessionCheckAnswersFourSecondsIn) {
  for (const std::string portal : {"signed-in", "signed-out"}) {
    DeafRun run({"prefs set Difficulty 3 int", "portal " + portal});
    // 3.9 s and then 4.2 s in total lie on either side of the four seconds.
    run.Seconds(3.9);
    EXPECT_FALSE(run.player().connected) << portal;
    run.Seconds(0.3);
    const bool signedIn = portal == "signed-in";
    EXPECT_EQ(run.player().connected, signedIn) << portal;
    EXPECT_THAT(run.harness.output(), Contains(signedIn ? "log: Connected" : "log: Not Connected"));
  }
}

}  // namespace
