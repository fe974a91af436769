/*
 * Runs whole game scenes with captions switched on and checks both the list of live captions and
 * the marks the hud draws for them. Each test opens a run, advances it by frames or seconds, and
 * steers it with console lines that spawn the creature, teleport or turn the player. A console
 * line's effect on the captions is read after at least one more frame. The layout tests then
 * compare screen boxes, so that no caption covers a hud indicator or another caption.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/LookAngles.h"
#include "engine/ui/Layout.h"
#include "frontend/Captions.h"
#include "support/DeafRun.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

constexpr const char* kCaptionsOn = "settings set Captions 1";

// A template so that it serves both kinds of run. It throws when the scene has no Captions at all,
// because an empty list would let the tests that expect no caption pass for the wrong reason.
template <class Run>
const std::vector<LiveCaption>& Shown(Run& run) {
  const Captions* captions = Captions::Find(run.scene());
  if (!captions) throw std::runtime_error("the scene shows no captions");
  return captions->live();
}

TEST(Captions, TheExitsCallIsCaptionedWithHowFarAndDrawnAsAnArrow) {
  MainRun run({kCaptionsOn});
  run.Seconds(7.5);
  ASSERT_TRUE(run.player().exit);
  const std::vector<LiveCaption>& shown = Shown(run);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].what, CaptionKind::ExitCall);
  const glm::vec3 offset = run.player().exit->position() - run.object("Player").position();
  // The distance is measured across the floor, leaving height out: an offset of (3, 2, 4) counts
  // as 5 m, not about 5.4.
  const float across = glm::length(glm::vec2(offset.x, offset.z));
  EXPECT_NEAR(shown[0].distance, across, 0.01f);
  EXPECT_EQ(shown[0].text, "The exit calls, " + std::to_string(std::lround(across)) + " m");

  const engine::SceneObject& mark = run.object("Hud/captions/caption1");
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_EQ(mark.Find("arrow")->Get<engine::Arrow>()->angle, shown[0].angle);
  EXPECT_EQ(mark.Find("text")->Get<engine::Label>()->text, shown[0].text);
  EXPECT_FALSE(run.object("Hud/captions/caption2").activeSelf());
}

// Two separate reasons for silence: the first run has an exit but the setting off, the second has
// the setting on but an exit that makes no sound. Each asserts that the exit stands, as before
// that an empty list would prove nothing.
TEST(Captions, NoneWhileTheSettingIsOffNorForTheDeafModesSilentExit) {
  MainRun off;
  off.Seconds(7.5);
  ASSERT_TRUE(off.player().exit);
  EXPECT_TRUE(Shown(off).empty());
  EXPECT_FALSE(off.object("Hud/captions/caption1").activeSelf());

  DeafRun deaf({kCaptionsOn});
  deaf.Seconds(7.5);
  ASSERT_TRUE(deaf.player().exit) << "the exit stands, silent";
  EXPECT_TRUE(Shown(deaf).empty());
}

struct Coming {
  const char* spawn;
  CaptionKind what;
  bool fromBehind;  // just behind the player, centred or a step to the left
};

TEST(Captions, TheCreatureIsCaptionedAsItComes) {
  for (const Coming coming : {Coming{"behind", CaptionKind::StrikeWarning, true},
                              Coming{"phantom", CaptionKind::Phantom, true}, Coming{"point", CaptionKind::CreatureScare, false}}) {
    // Every case opens a run of its own, so nothing of an earlier scare is still live. It is over
    // a little more than three seconds in, and the closing check needs the exit's call to be
    // absent then too.
    SCOPED_TRACE(coming.spawn);
    MainRun run({kCaptionsOn});
    run.Frames(2);
    run.harness.RunLine(std::string("spawn ") + coming.spawn);
    run.Frames(1);
    const std::vector<LiveCaption>& shown = Shown(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].what, coming.what);
    if (coming.fromBehind) {
      // The angle is signed by side, and the creature may come from either, so just its size
      // counts: 170 and -170 both pass.
      EXPECT_GT(std::abs(shown[0].angle), 100);
      EXPECT_LT(shown[0].distance, 1.2f);
    }
    run.Seconds(3.1);
    EXPECT_TRUE(Shown(run).empty()) << "the scare is over";
  }
}

TEST(Captions, TheFiguresWhispersComeFromTheNearestFigure) {
  DeafRun run({kCaptionsOn});
  run.Frames(2);
  run.harness.RunLine("teleport guide Guide1-2 1.5");
  run.Frames(2);
  const std::vector<LiveCaption>& shown = Shown(run);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].what, CaptionKind::Changeling);
  EXPECT_EQ(DirectionOf(shown[0]), "ahead") << "the teleport faces the figure";
  EXPECT_NEAR(shown[0].distance, 1.5f, 0.05f);
  const float heading = HeadingOf(run.object("Player").rotation());
  // Half a turn from wherever the teleport left the player facing. The sum may pass a full turn: a
  // heading of 270 asks for 450, the same direction as 90.
  run.harness.RunLine("look " + std::to_string(heading + 180) + " 0");
  run.Frames(1);
  EXPECT_EQ(DirectionOf(Shown(run).at(0)), "behind");
  run.harness.RunLine("teleport guide Guide1-2 4");
  run.Frames(2);
  EXPECT_TRUE(Shown(run).empty()) << "out of the figure's reach the whispers pause";
}

// Every caption's arrow and text shown, on the reference screen, where the hud's edges are nearest.
std::vector<std::pair<std::string, engine::ScreenBox>> CaptionBoxes(const engine::SceneObject& hud) {
  std::vector<std::pair<std::string, engine::ScreenBox>> boxes;
  for (int i = 1; i <= 4; ++i) {
    const engine::SceneObject& mark = *hud.Find("captions/caption" + std::to_string(i));
    // Asks about the whole hierarchy, so a mark under a hidden parent is skipped as well.
    if (!mark.activeInHierarchy()) continue;
    const engine::SceneObject& text = *mark.Find("text");
    // Text and arrow can be switched off separately, so each is listed by its own state.
    if (text.Get<engine::Label>()->enabled()) boxes.emplace_back(text.Path(), engine::ScreenBoxOf(text, engine::kReferenceScreen));
    const engine::SceneObject& arrow = *mark.Find("arrow");
    if (arrow.Get<engine::Arrow>()->enabled()) boxes.emplace_back(arrow.Path(), engine::ScreenBoxOf(arrow, engine::kReferenceScreen));
  }
  return boxes;
}

// The comparisons are strict, so boxes that only share an edge don't overlap: for 0 to 10 beside
// 10 to 20, 10 < 10 fails.
bool Overlap(const engine::ScreenBox& a, const engine::ScreenBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The ASSERT leaves this helper alone, not the test that called it; the label tells which heading
// or scene failed.
void ExpectCaptionsClearOfTheHudAndOfEachOther(const engine::SceneObject& hud, const std::string& label) {
  const auto captions = CaptionBoxes(hud);
  ASSERT_FALSE(captions.empty()) << label;
  // Indicators that are absent or hidden are passed over, so a test that is about one of them must
  // first assert that it is up.
  for (const char* name : {"timerText", "detectionEye", "detectionEyeBar", "endEye", "hearWarning", "runButton", "debugText"}) {
    const engine::SceneObject* indicator = hud.Find(name);
    if (!indicator || !indicator->activeInHierarchy()) continue;
    const engine::ScreenBox box = engine::ScreenBoxOf(*indicator, engine::kReferenceScreen);
    for (const auto& [path, caption] : captions) EXPECT_FALSE(Overlap(caption, box)) << label << ": " << path << " on " << name;
  }
  // Takes each pair once. A mark's own arrow and text are separate entries, so they must keep
  // clear of each other too.
  for (std::size_t i = 0; i < captions.size(); ++i)
    for (std::size_t j = i + 1; j < captions.size(); ++j)
      EXPECT_FALSE(Overlap(captions[i].second, captions[j].second))
          << label << ": " << captions[i].first << " on " << captions[j].first;
}

// The exit's call from every way round, then with a strike from behind: the far call ahead no more
// sits on the eye's gauge, the strike's caption not on the warning "Something is behind you".
TEST(Captions, CaptionsStayClearOfTheHudAndOfEachOther) {
  MainRun run({kCaptionsOn});
  run.Seconds(7.5);
  ASSERT_TRUE(run.player().exit);
  const engine::SceneObject& hud = run.object("Hud");
  for (int heading = 0; heading < 360; heading += 30) {
    run.harness.RunLine("look " + std::to_string(heading) + " 0");
    run.Frames(1);
    ExpectCaptionsClearOfTheHudAndOfEachOther(hud, "heading " + std::to_string(heading));
  }
  // The loop ends at heading 330, so the player is turned back to the call before the strike is
  // added. That gives one caption ahead and one behind at the same time.
  run.harness.RunLine("face caption ExitCall");
  run.Frames(1);
  ASSERT_EQ(DirectionOf(Shown(run).at(0)), "ahead");
  run.harness.RunLine("spawn behind");
  run.Frames(1);
  ASSERT_EQ(Shown(run).size(), 2u);
  // Without this a hidden warning would be skipped by the helper, and the check would pass without
  // comparing anything with it.
  ASSERT_TRUE(hud.Find("hearWarning")->activeInHierarchy());
  ExpectCaptionsClearOfTheHudAndOfEachOther(hud, "the strike from behind");
}

// Looks for a kind rather than counting, so other captions live at the same moment don't matter.
bool Showing(const std::vector<LiveCaption>& shown, CaptionKind what) {
  return std::any_of(shown.begin(), shown.end(), [&](const LiveCaption& caption) { return caption.what == what; });
}

// The strike's caption lasts as long as the strike: facing the creature ends it, and the creature's
// caption goes with its body when the player escapes, though the scare's sound plays on.
TEST(Captions, TheCreaturesCaptionsEndWithWhatTheyName) {
  MainRun run({kCaptionsOn, "prefs set Difficulty 1 int"});
  run.Frames(2);
  run.harness.Run({"spawn behind", "frames 1"});
  ASSERT_TRUE(Showing(Shown(run), CaptionKind::StrikeWarning));
  run.harness.Run({"face enemy", "frames 1"});
  ASSERT_TRUE(run.player().enemySeen);
  EXPECT_FALSE(Showing(Shown(run), CaptionKind::StrikeWarning)) << "it is in front now";
  EXPECT_TRUE(Showing(Shown(run), CaptionKind::CreatureScare));
  run.harness.Run({"face away", "frames 2"});
  ASSERT_FALSE(run.player().enemySeen);
  // If the run had ended, the captions could be missing for that reason instead of the escape.
  ASSERT_FALSE(run.player().ended);
  EXPECT_FALSE(Showing(Shown(run), CaptionKind::StrikeWarning)) << "escaped";
  EXPECT_FALSE(Showing(Shown(run), CaptionKind::CreatureScare)) << "the body is gone";
}

}  // namespace
}  // namespace murk::testing
