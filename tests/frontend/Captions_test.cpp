/*
 * Plays whole runs with captions switched on and checks which sounds get a caption, with what
 * text, direction and distance. A run is advanced by seconds or frames, or steered with console
 * lines, and Shown then reads the list its Captions part holds at that moment. The first test also
 * follows one caption into the HUD objects that draw it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/LookAngles.h"
#include "frontend/Captions.h"
#include "support/DeafRun.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

constexpr const char* kCaptionsOn = "settings set Captions 1";

// A template because MainRun and DeafRun both go through it. A scene without a Captions part
// throws instead of giving an empty list, so the tests that expect no captions can't pass merely
// because the part is missing.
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
  // Distance is measured over the ground and leaves out height: an offset of (3, 2, 4) counts as
  // 5. The text shows it rounded to the nearest metre, so 12.6 reads as 13 m.
  const float across = glm::length(glm::vec2(offset.x, offset.z));
  EXPECT_NEAR(shown[0].distance, across, 0.01f);
  EXPECT_EQ(shown[0].text, "The exit calls, " + std::to_string(std::lround(across)) + " m");

  const engine::SceneObject& mark = run.object("Hud/captions/caption1");
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_EQ(mark.Find("arrow")->Get<engine::Arrow>()->angle, shown[0].angle);
  EXPECT_EQ(mark.Find("text")->Get<engine::Label>()->text, shown[0].text);
  // With one caption live, the second row has to stay hidden.
  EXPECT_FALSE(run.object("Hud/captions/caption2").activeSelf());
}

TEST(Captions, NoneWhileTheSettingIsOffNorForTheDeafModesSilentExit) {
  // No settings line is passed, and the time is the one at which the test above finds the exit's
  // caption.
  MainRun off;
  off.Seconds(7.5);
  ASSERT_TRUE(off.player().exit);
  EXPECT_TRUE(Shown(off).empty());
  EXPECT_FALSE(off.object("Hud/captions/caption1").activeSelf());

  // Captions are on here, so an empty list comes from the exit's silence and not from the setting.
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
    SCOPED_TRACE(coming.spawn);
    MainRun run({kCaptionsOn});
    run.Frames(2);
    run.harness.RunLine(std::string("spawn ") + coming.spawn);
    run.Frames(1);
    const std::vector<LiveCaption>& shown = Shown(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].what, coming.what);
    if (coming.fromBehind) {
      // The sign is dropped because a sound behind may lie to either side, and straight behind can
      // read as 180 or -180.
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
  run.harness.RunLine("look " + std::to_string(heading + 180) + " 0");
  run.Frames(1);
  // The list is read anew after the turn, and at(0) throws if the caption has gone instead of
  // reading past the end.
  EXPECT_EQ(DirectionOf(Shown(run).at(0)), "behind");
  run.harness.RunLine("teleport guide Guide1-2 4");
  run.Frames(2);
  EXPECT_TRUE(Shown(run).empty()) << "out of the figure's reach the whispers pause";
}

}  // namespace
}  // namespace murk::testing
