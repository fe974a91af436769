/*
 * Tests how creatures behave in the deaf mode. The first tests drive whole scenes through DeafRun
 * with text commands that place the player, spawn a creature and turn the view, then step frames
 * and read the player's state. The later fixture builds a bare scene by hand and loads it once per
 * seed, to check how often each kind of first appearance comes up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "run/Deaf.h"
#include "support/DeafRun.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace {

using murk::Deaf;
using murk::testing::DeafRun;

// Compared as a whole with the label's text, so its wording and punctuation must match exactly.
constexpr const char* kSeenNote = "You are dead, Not a big surprise...";
// 9 m from a creature place of the deaf maze, looking at it across a room: a watched creature
// closing in at 2 units a second is still in front after 2 seconds.
constexpr const char* kInView = "teleport 48 1 39 -90 0";

std::string DeathNote(DeafRun& run) { return run.object("Hud/failPanel/deathNote").Get<engine::Label>()->text; }

TEST(DeafCreatureTest, WatchingForTwoSecondsKillsOnEveryDifficultyAndLookingAwayAfterOnePointNineSurvives) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    SCOPED_TRACE(difficulty);
    // Each difficulty gets a run of its own, so FriendSeen and the ended flag start fresh.
    DeafRun run({"prefs set Difficulty " + std::to_string(difficulty) + " int"});
    // The order matters: the player is moved and left to settle for five frames, then the creature
    // is spawned and faced, and one more frame lets the run notice it.
    run.harness.Run({"frames 1", kInView, "frames 5", "spawn point", "face enemy", "frames 1"});
    ASSERT_TRUE(run.player().enemySeen);
    // At 60 frames a second, 114 / 60 = 1.9.
    run.Frames(114);  // 1.9 s of watching
    run.harness.Run({"face away", "frames 2"});
    EXPECT_FALSE(run.player().ended);
    EXPECT_FALSE(run.player().enemySeen);
    EXPECT_EQ(run.prefs().GetInt("FriendSeen"), 1);

    // The second encounter starts from nothing: had the first 1.9 seconds been kept, the run would
    // end 0.1 seconds into this one.
    run.harness.Run({"spawn point", "face enemy", "frames 1"});
    // The two waits close in on the limit of 2 seconds: still alive after 1.98, lost by 2.03.
    run.Seconds(1.98);
    EXPECT_FALSE(run.player().ended);
    run.Seconds(0.05);
    EXPECT_TRUE(run.player().ended);
    EXPECT_EQ(DeathNote(run), kSeenNote);
    EXPECT_FALSE(run.player().temp) << "the creature goes with the loss";
    EXPECT_FALSE(run.object("Hud/pauseButton").activeSelf());
    EXPECT_EQ(run.prefs().GetInt("Lost"), 0) << "only time-outs count as lost";
  }
}

// The gauge fills with the seconds watched: full exactly when the seen-wait kills, in both scenes.
TEST(DeafCreatureTest, TheGaugeIsFullJustAsWatchingKillsInTheDeafAndVrScenes) {
  for (const char* scene : {"Deaf", "VR"}) {
    SCOPED_TRACE(scene);
    DeafRun run({"prefs set Difficulty 1 int"}, scene);
    run.harness.Run({"frames 1", kInView, "frames 5", "spawn point", "face enemy", "frames 1"});
    ASSERT_TRUE(run.player().enemySeen);
    // Asserted before the reference below is taken, since a scene without the gauge would leave
    // nothing to refer to.
    ASSERT_TRUE(run.player().detectionEyeBar);
    const engine::Gauge& gauge = *run.player().detectionEyeBar;
    EXPECT_EQ(gauge.maxValue, 2);
    run.Seconds(1.9);
    EXPECT_FALSE(run.player().ended);
    EXPECT_LT(gauge.value, gauge.maxValue);
    // After 1.9 of 2 seconds the gauge should stand near 95 per cent, so it must be above 1.8 but
    // not yet full.
    EXPECT_GT(gauge.value, 0.9f * gauge.maxValue);
    run.Seconds(0.15);
    ASSERT_TRUE(run.player().ended);
    EXPECT_GE(gauge.value, gauge.maxValue * 0.99f);
  }
}

TEST(DeafCreatureTest, TheGaugeKeepsItsSceneMaximumAndTheFirstScaredClipIsOneOfTheFirstThree) {
  DeafRun run({"prefs set Difficulty 4 int"});
  run.harness.Run({"frames 1", kInView, "frames 5"});
  engine::Gauge& gauge = *run.object("Hud/detectionEyeBar").Get<engine::Gauge>();
  // Changed after the scene has started, to a value the run wouldn't choose; thirty encounters
  // later it must still be there.
  gauge.maxValue = 1.25f;
  std::multiset<std::string> first;
  for (int encounter = 0; encounter < 30; ++encounter) {
    // Time is topped up in each round so that thirty encounters can't end in a time-out.
    run.player().timerTime = 300;
    // The history grows over the whole run; starting from its present length counts this
    // encounter's clips alone.
    const std::size_t before = run.player().thisAudioSource->history().size();
    run.harness.Run({"spawn point", "face enemy", "frames 2", "face away", "frames 2"});
    ASSERT_FALSE(run.player().ended);
    const auto& heard = run.player().thisAudioSource->history();
    std::vector<std::string> shots;
    for (std::size_t i = before; i < heard.size(); ++i)
      if (heard[i].oneShot && heard[i].clip.rfind("scared", 0) == 0) shots.push_back(heard[i].clip);
    // An encounter plays exactly two scared clips, one drawn from the first three entries and then
    // scared5. The assertion also guards the two indexes below.
    ASSERT_EQ(shots.size(), 2u);
    first.insert(shots[0]);
    EXPECT_EQ(shots[1], "scared5");
  }
  EXPECT_EQ(gauge.maxValue, 1.25f);
  EXPECT_EQ(first.count("scared4"), 0u) << "entry 3 is never played in this mode";
  // With three equally likely clips, the chance that thirty draws miss one of them is about 0.002
  // per cent.
  for (const char* clip : {"scared1", "scared2", "scared3"}) EXPECT_GT(first.count(clip), 0u) << clip;
}

// The command must answer with an error and leave no creature, though it does bring one in the
// main run.
TEST(DeafCreatureTest, NoCreatureComesFromBehind) {
  DeafRun run({"prefs set Difficulty 2 int"});
  run.Frames(1);
  EXPECT_THAT(run.harness.Run("spawn behind"), ::testing::Contains(::testing::HasSubstr("error: ")));
  EXPECT_FALSE(run.player().temp);
}

// A player, one creature variant, two spawn points and an exit, and nothing that could see the
// creature: the first appearance of each seeded run is left as it came.
class DeafSpawnTableTest : public murk::testing::EngineFixture {
 protected:
  enum class Came { Phantom, AtSpawnPoint, Elsewhere };

  Came FirstAppearance(std::uint64_t seed) {
    // Seeded before loading, so draws made while the scene starts belong to the seed too.
    engine.random().Seed(seed);
    Load([this](engine::Scene& scene) {
      engine::SceneObject& creature = scene.CreateTemplate("Friend");
      creature.Add<engine::VisibleBody>();
      creature.Add<engine::AudioSource>();
      engine::SceneObject& player = scene.Create("Player");
      player.SetPosition({0, 0.9f, 0});
      Deaf& run = player.Add<Deaf>(host.host);
      run.enemies = {creature};
      run.exits = {scene.CreateTemplate("Exit")};
      // At the player's height, 10 and 30 units away, so entry 0 is the nearest point.
      for (const glm::vec3 at : {glm::vec3(10, 0.9f, 0), glm::vec3(0, 0.9f, -30)}) {
        engine::SceneObject& point = scene.Create("Point");
        point.SetPosition(at);
        run.enemySpawnPoints.push_back(point);
        run.exitSpawnPoints.push_back(point);
      }
    });
    Deaf& run = *engine.scenes().active()->Find("Player")->Get<Deaf>();
    while (!run.temp) Frames(1, 1.0);
    // A phantom has no renderer, although the creature template has a visible body, and it appears
    // within 1.5 units of the player.
    if (!run.tempRenderer && glm::distance(run.temp->position(), run.object().position()) < 1.5f) return Came::Phantom;
    if (run.tempRenderer && glm::distance(run.temp->position(), run.enemySpawnPoints[0]->position()) < 0.7f)
      return Came::AtSpawnPoint;
    return Came::Elsewhere;
  }

  murk::testing::TestHost host;
};

// Three phantoms in seven: of 210 seeded runs about 90, the bounds almost three standard deviations (7.2) away.
TEST_F(DeafSpawnTableTest, PhantomsComeThreeTimesInSevenAndTheRestAtTheNearestPoint) {
  int phantoms = 0, atPoint = 0;
  // With fixed seeds the count repeats exactly; a change in the order of random draws moves it,
  // which is what the wide bounds allow for.
  for (std::uint64_t seed = 1; seed <= 210; ++seed) {
    const Came came = FirstAppearance(seed);
    ASSERT_NE(came, Came::Elsewhere) << "seed " << seed << ": never behind, never anywhere but the nearest point";
    (came == Came::Phantom ? phantoms : atPoint) += 1;
  }
  EXPECT_GE(phantoms, 70);
  EXPECT_LE(phantoms, 110);
  EXPECT_EQ(phantoms + atPoint, 210);
}

}  // namespace
