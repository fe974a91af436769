/*
 * Checks the creature encounters of the main player. Most cases call Appear with a chosen kind
 * instead of waiting for one, after a first frame that lets the player start. From there an
 * encounter ends by a strike, by looking away in time, or by looking too long; the cases follow
 * temp, the warning, the gauge, the sounds and the ended flag through each. Strikes and pauses run
 * on game time, so stepping by Seconds decides which side of a deadline is seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "engine/ui/Gauge.h"
#include "platform/Prefs.h"
#include "support/MainRun.h"

namespace {

using ::testing::Contains;
using murk::testing::MainRun;

class PlayerCreatureTest : public ::testing::Test {
 protected:
  murk::Player& player() { return run.player(); }
  bool hearWarningShown() { return run.object("Hud/hearWarning").activeSelf(); }
  MainRun run{{"prefs set Difficulty 4 int", "prefs set Intro 1 int"}};
};

TEST_F(PlayerCreatureTest, ClosestSpawnPointWinsAndTheLaterOfEqualOnes) {
  run.Frames(1);
  auto& places = run.object("Places");
  auto& a = run.scene().Create("A", &places);
  auto& b = run.scene().Create("B", &places);
  auto& far = run.scene().Create("Far", &places);
  const glm::vec3 here = player().object().position();
  // A and B are both exactly 3 units away and Far is 10, so the distance alone cannot decide
  // between the first two.
  a.SetPosition(here + glm::vec3(3, 0, 0));
  b.SetPosition(here + glm::vec3(0, 0, -3));
  far.SetPosition(here + glm::vec3(10, 0, 0));
  // The tie goes to whichever comes later in the list: B in the first call, A in the second. An
  // empty list gives null.
  EXPECT_EQ(player().GetClosestEnemy({far, a, b}), &b);
  EXPECT_EQ(player().GetClosestEnemy({b, a, far}), &a);
  EXPECT_EQ(player().GetClosestEnemy({}), nullptr);
}

TEST_F(PlayerCreatureTest, CreatureBehindStandsJustBehindAndAboveAndStrikesUnlessFaced) {
  run.Frames(1);
  // Kind 1 is the creature that stands behind the player.
  player().Appear(1);
  ASSERT_TRUE(player().temp);
  // Undoing the player's rotation turns the world offset into the player's own axes, where
  // positive z is behind, so the checks hold for any heading.
  const glm::vec3 offset = glm::inverse(player().object().rotation()) *
                           (player().temp->position() - player().object().position());
  EXPECT_NEAR(offset.y, 0.6f, 1e-4);
  EXPECT_NEAR(offset.z, 0.35f, 1e-4) << "0.35 behind";
  EXPECT_TRUE(offset.x == 0 || std::abs(offset.x + 1) < 1e-4) << "centred or one to the left";
  EXPECT_TRUE(hearWarningShown());
  ASSERT_FALSE(player().enemyAudioSource->history().empty());
  EXPECT_EQ(player().enemyAudioSource->history().back().clip.rfind("scary", 0), 0u);
  // The strike falls between 0.7 and 0.8 seconds after the creature appears.
  run.Seconds(0.7);
  EXPECT_FALSE(player().ended);
  run.Seconds(0.1);
  EXPECT_TRUE(player().ended);
  EXPECT_FALSE(hearWarningShown());
  EXPECT_EQ(run.prefs().GetInt("Lost"), 0) << "only time-outs count as lost";
}

TEST_F(PlayerCreatureTest, PauseHoldsTheStrikeAndKeepsTheWarning) {
  run.Frames(1);
  player().Appear(1);
  player().ResumeOrPause();
  // Much longer than the strike's delay, so a strike counting real time would have ended the run
  // here. After resuming, 0.8 s of play is enough.
  run.Seconds(5);
  EXPECT_FALSE(player().ended);
  EXPECT_TRUE(hearWarningShown());
  player().ResumeOrPause();
  run.Seconds(0.8);
  EXPECT_TRUE(player().ended);
}

TEST_F(PlayerCreatureTest, StrikeAfterAWinOnlyHidesTheWarning) {
  run.Frames(1);
  player().Appear(1);
  // Set by hand to stand for a run already won; the pending strike must find it and leave the fail
  // panel closed.
  player().ended = true;
  run.Seconds(1);
  EXPECT_FALSE(hearWarningShown());
  EXPECT_FALSE(run.object("Hud/failPanel").activeSelf());
  EXPECT_TRUE(player().temp);
}

TEST_F(PlayerCreatureTest, PhantomIsOnlyASoundAndTheNextWaitStarts) {
  run.Frames(1);
  // Kind 4 is the phantom: an object with a sound but no visible body.
  player().Appear(4);
  run.Frames(1);
  // Kept apart from temp, because temp moves on to the next creature while this object must
  // remain.
  const engine::Ref<engine::SceneObject> phantom = player().temp;
  ASSERT_TRUE(phantom);
  EXPECT_FALSE(player().tempRenderer);
  EXPECT_FALSE(phantom->GetInChildren<engine::VisibleBody>());
  EXPECT_EQ(player().enemyAudioSource->history().back().clip.rfind("scary", 0), 0u);
  run.Seconds(45);
  EXPECT_TRUE(phantom) << "a phantom's object stays";
  EXPECT_FALSE(player().temp == phantom) << "the next wait brought another creature";
}

TEST_F(PlayerCreatureTest, LookingAwayInTimeEndsTheEncounterWithTheBurst) {
  run.Frames(1);
  player().Appear(1);
  // Turning alone changes nothing yet; the frame after it is what notices the creature and sets
  // enemySeen.
  run.harness.Run({"face enemy", "frames 1"});
  ASSERT_TRUE(player().enemySeen);
  EXPECT_FALSE(hearWarningShown());
  const engine::Gauge& gauge = *run.object("Hud/detectionEyeBar").Get<engine::Gauge>();
  // At difficulty 4 the gauge is full at 0.5. It must have begun to fill after one frame of
  // looking and be empty again after looking away.
  EXPECT_EQ(gauge.maxValue, 0.5f);
  EXPECT_GT(gauge.value, 0);
  run.harness.Run({"face away", "frames 1"});
  EXPECT_FALSE(player().enemySeen);
  EXPECT_FALSE(player().ended);
  EXPECT_EQ(gauge.value, 0);
  EXPECT_EQ(run.prefs().GetInt("FriendSeen"), 1);
  EXPECT_EQ(player().thisController->m_RunSpeed, 7) << "the burst";
  const auto& history = player().thisAudioSource->history();
  // Guards the index size() - 2 below, which would wrap around on a shorter history. The last two
  // sounds are a "scared" clip and then "scared5".
  ASSERT_GE(history.size(), 2u);
  EXPECT_EQ(history.back().clip, "scared5");
  EXPECT_EQ(history[history.size() - 2].clip.rfind("scared", 0), 0u);
  // The body is gone only after one more frame, so it is not checked straight after looking away.
  run.Frames(1);
  EXPECT_FALSE(player().tempRenderer) << "the body vanishes; the object stays for its sound";
  EXPECT_TRUE(player().temp);
}

TEST_F(PlayerCreatureTest, WatchedTooLongKillsWithoutANewNote) {
  run.Frames(1);
  player().Appear(1);
  run.harness.Run({"face enemy"});
  run.Frames(1);
  ASSERT_TRUE(player().enemySeen);
  // Keep it in view: the creature closes in, so face it every frame.
  for (int frame = 0; frame < 40 && !player().ended; ++frame) run.harness.Run({"face enemy", "frames 1"});
  // The loop leaves as soon as the run ends, and its limit of 40 frames, about 0.67 s, keeps a
  // creature that never kills from hanging the test.
  EXPECT_TRUE(player().ended);
  EXPECT_TRUE(run.object("Hud/failPanel").activeSelf());
  EXPECT_EQ(run.object("Hud/failPanel/deathNote").Get<engine::Label>()->text, "It saw you looking");
  // The creature is checked one frame after the loss, once its removal has taken effect.
  run.Frames(1);
  EXPECT_FALSE(player().temp) << "a loss destroys the creature";
}

}  // namespace
