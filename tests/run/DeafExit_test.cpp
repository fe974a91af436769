/*
 * Checks the exit of the deaf mode: when it appears, which guides go with it, and what a win or a
 * loss leaves behind. The exit is drawn from a list of places two seconds into the run, and the
 * guides that belong to the drawn place are removed. Later tests reach the exit to check the score
 * and its table, and call Die twice to check what repeats.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/PortalClients.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "progress/Scoring.h"
#include "support/DeafRun.h"

namespace {

using ::testing::Contains;
using ::testing::Not;
using murk::Deaf;
using murk::testing::DeafRun;

constexpr const char* kNoListNotice = "notify[warning]: Something went wrong! Please restart this level.";

// A removed guide keeps its entry in the list but tests false, so the size of the list cannot tell
// how many are left.
int LiveGuides(const Deaf::GuideList& list) {
  int live = 0;
  for (const auto& guide : list) live += guide ? 1 : 0;
  return live;
}

TEST(DeafExitTest, TheExitStandsTwoSecondsInSilentAndOnlyItsPlacesGuidesGo) {
  DeafRun run({"prefs set Difficulty 2 int"});
  // The two checks lie either side of the limit: nothing at 1.95 seconds, and the exit in place at
  // 2.05.
  run.Seconds(1.95);
  Deaf& deaf = run.player();
  EXPECT_FALSE(deaf.exit);
  std::vector<int> before;
  for (std::size_t i = 0; i < Deaf::kGuideLists; ++i) {
    before.push_back(LiveGuides(*deaf.GuidesOf(i)));
    // Requires guides at every place beforehand, otherwise the zero expected for the drawn place
    // could be true without any removal.
    EXPECT_GE(before.back(), 2) << "exit place " << i + 1;
  }
  run.Seconds(0.1);
  ASSERT_TRUE(deaf.exit);
  const auto index = static_cast<std::size_t>(deaf.exitSpawnpointIndex);
  ASSERT_LT(index, Deaf::kGuideLists);
  EXPECT_EQ(deaf.exitSpawn.get(), deaf.exitSpawnPoints[index].get());
  EXPECT_EQ(deaf.exit->position(), deaf.exitSpawn->position());
  EXPECT_TRUE(deaf.exitRenderer);
  EXPECT_EQ(deaf.exit->GetInChildren<engine::AudioSource>(), nullptr) << "the exit is silent";
  for (std::size_t i = 0; i < Deaf::kGuideLists; ++i)
    EXPECT_EQ(LiveGuides(*deaf.GuidesOf(i)), i == index ? 0 : before[i]) << "exit place " << i + 1;
  EXPECT_THAT(run.harness.output(), Not(Contains(kNoListNotice)));
}

TEST(DeafExitTest, AnExitPlacePastTheTenthRemovesNoGuidesAndSaysSo) {
  // Twenty places, the first ten with guide lists: the seeded draws soon pick one past the tenth.
  for (int seed = 1; seed <= 20; ++seed) {
    DeafRun run({"prefs set Difficulty 2 int"}, "Deaf", {"--seed", std::to_string(seed)});
    run.Frames(1);
    Deaf& deaf = run.player();
    // The copy is needed because insert may not take its range from the vector it is growing.
    // Doubling has to happen before two seconds have passed, when the place is drawn.
    const auto places = deaf.exitSpawnPoints;
    deaf.exitSpawnPoints.insert(deaf.exitSpawnPoints.end(), places.begin(), places.end());
    run.Seconds(2.05);
    // The index counts from 0, so 10 is the eleventh place. A lower draw does not exercise the
    // case, so the next seed is tried; with even draws, twenty in a row would miss about once in a
    // million.
    if (deaf.exitSpawnpointIndex < 10) continue;
    EXPECT_THAT(run.harness.output(), Contains(kNoListNotice));
    ASSERT_TRUE(deaf.exit) << "the exit is still placed";
    for (std::size_t i = 0; i < Deaf::kGuideLists; ++i) EXPECT_GE(LiveGuides(*deaf.GuidesOf(i)), 2);
    return;
  }
  // Without this, the test would pass having checked nothing.
  FAIL() << "no draw past the tenth place in twenty seeded runs";
}

TEST(DeafExitTest, AWinHidesThePauseControlAndScoresForTheDeafTable) {
  DeafRun run({"prefs set Difficulty 1 int", "portal signed-in"});
  // The exit appears only after two seconds, and the teleport below needs it to exist.
  run.Seconds(2.5);
  run.harness.Run({"teleport exit 1", "frames 1"});
  Deaf& deaf = run.player();
  ASSERT_TRUE(deaf.ended);
  EXPECT_FALSE(run.object("Hud/pauseButton").activeSelf());
  EXPECT_THAT(run.object("Hud").Get<engine::Animator>()->fired(), Contains("End"));
  // The factor is 600 on this difficulty: 150.5 seconds left would give 90300. Reading the time
  // after the end works because the timer no longer runs, so the same score must show in the
  // field, the label, the stored best and the upload.
  const std::int32_t score = murk::ScoreFor(deaf.timerTime, 600);
  EXPECT_EQ(deaf.scoreButPleaseDontHack, score);
  EXPECT_EQ(run.object("Hud/endScreen/scoreText").Get<engine::Label>()->text, "Score: " + std::to_string(score));
  EXPECT_EQ(run.prefs().GetInt("HSDeafmode"), score);
  // The normal mode's best has its own key, which a deaf win must not create.
  EXPECT_FALSE(run.prefs().HasKey("HS"));
  run.Frames(3);
  const auto& sent = run.harness.game().portals().local()->scores();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value, score);
  EXPECT_EQ(sent[0].table, 583379);
  EXPECT_EQ(sent[0].extraData, "");
}

TEST(DeafExitTest, DieAfterTheEndRepeatsThePanelTheNoteAndTheSoundButCountsNothing) {
  DeafRun run({"prefs set Difficulty 3 int"});
  run.Frames(1);
  Deaf& deaf = run.player();
  deaf.Die("first");
  // Hidden by hand so that the second call has to show it again; otherwise the panel would still
  // be visible from the first.
  run.object("Hud/failPanel").SetActive(false);
  deaf.Die("second");
  EXPECT_TRUE(run.object("Hud/failPanel").activeSelf());
  EXPECT_EQ(run.object("Hud/failPanel/deathNote").Get<engine::Label>()->text, "second");
  int deaths = 0;
  // Counts the clips whose name begins with "death", one for each call, whichever clip was chosen.
  for (const auto& started : deaf.thisAudioSource->history()) deaths += started.clip.rfind("death", 0) == 0 ? 1 : 0;
  EXPECT_EQ(deaths, 2);
  // The key must not exist at all, so neither call to Die adds to the losses.
  EXPECT_FALSE(run.prefs().HasKey("Lost"));
  EXPECT_FALSE(deaf.thisController->enabled());
}

}  // namespace
