#include <gtest/gtest.h>

#include "engine/render/VisibleBody.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "run/CreatureFigures.h"
#include "run/DeathScare.h"
#include "support/MainRun.h"

namespace {

using murk::DeathScare;
using murk::testing::MainRun;

class DeathScareTest : public ::testing::Test {
 protected:
  bool Shown(const char* path) { return run.object("Hud/failPanel/" + std::string(path)).activeSelf(); }
  std::string FaceShown() { return run.object("Hud/failPanel/deathFace/picture").Get<engine::Image>()->picture.name; }
  // Steps frames until the run is lost; false if it never is.
  bool FramesUntilTheEnd(int most) {
    for (int frame = 0; frame < most && !run.player().ended; ++frame) run.Frames(1);
    return run.player().ended;
  }
  // The rest of the moment: the face for its time, then the flash fading into the panel.
  void ExpectTheMomentThenThePanel(const std::string& face) {
    EXPECT_TRUE(Shown("deathFace")) << "in the frame of the death";
    EXPECT_EQ(FaceShown(), face);
    EXPECT_FALSE(Shown("deathFlash"));
    run.Seconds(DeathScare::kFaceSeconds + 0.05);
    EXPECT_FALSE(Shown("deathFace"));
    EXPECT_TRUE(Shown("deathFlash"));
    run.Seconds(DeathScare::kFlashSeconds);
    EXPECT_FALSE(Shown("deathFace"));
    EXPECT_FALSE(Shown("deathFlash"));
    EXPECT_TRUE(run.object("Hud/failPanel").activeSelf());
    const engine::Part* focused = run.object("Hud/failPanel").Get<engine::FocusNavigator>()->focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->object().name(), "retryButton") << "the panel answers Enter as before";
  }

  MainRun run{{"prefs set Difficulty 4 int"}};
};

// Caught from behind: the face of the creature that struck fills the screen.
TEST_F(DeathScareTest, ACreaturesDeathShowsItsOwnFaceThenAFlash) {
  run.Frames(2);
  run.harness.Run({"spawn behind", "frames 1"});
  ASSERT_TRUE(run.player().tempRenderer);
  const std::string mesh = run.player().tempRenderer->mesh;
  EXPECT_FALSE(Shown("deathFace"));
  ASSERT_TRUE(FramesUntilTheEnd(120));
  ExpectTheMomentThenThePanel(murk::CreatureFace(mesh));
  EXPECT_NE(murk::CreatureFace("friend_tall"), murk::CreatureFace("friend_hunched"));
}

// Out of time, with no creature in sight: the nightmare still has a face.
TEST_F(DeathScareTest, ATimeOutShowsTheTallOnesFace) {
  run.Frames(2);
  run.harness.Run({"timer 0.1"});
  ASSERT_TRUE(FramesUntilTheEnd(30));
  ExpectTheMomentThenThePanel(murk::kCreatures[0].face);
}

}  // namespace
