/*
 * Checks when the on-screen stick and look pad are shown. Off Android the rig decides once, from
 * the touch flag as it stands at its start; on Android it forces flag and controls on as frames
 * run. The last test goes through the whole game, where the flag has to come from the stored
 * preference before the rig starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "BodyFixture.h"
#include "support/GameHarness.h"

namespace murk::testing {
namespace {

class MobileControlRigTest : public BodyFixture {
 protected:
  bool ControlsShown() {
    const engine::SceneObject* rig = engine.scenes().active()->Find("MobileControlRig");
    const bool stick = rig->Find("MoveStick")->activeSelf();
    // The two controls are switched together, so the stick's state can answer for both once this
    // holds.
    EXPECT_EQ(rig->Find("LookPad")->activeSelf(), stick);
    return stick;
  }
};

TEST_F(MobileControlRigTest, OffAndroidTheRigFollowsTheFlagAsItStoodAtStart) {
  for (const bool flag : {false, true}) {
    InputRouter::touchInputActive = flag;
    BuildBody();
    Seconds(kFrame);
    EXPECT_EQ(ControlsShown(), flag);
    InputRouter::touchInputActive = !flag;
    Seconds(0.1);
    EXPECT_EQ(ControlsShown(), flag);
    // The rig must not write its own decision back into the flag either.
    EXPECT_EQ(InputRouter::touchInputActive, !flag);
  }
}

TEST_F(MobileControlRigTest, OnAndroidTheControlsAreAlwaysShown) {
  UsePlatform(PlatformKind::Android);
  BuildBody();
  Seconds(kFrame);
  EXPECT_TRUE(InputRouter::touchInputActive);
  EXPECT_TRUE(ControlsShown());
  // Flag and stick are both switched off by hand, and a single frame must restore them.
  InputRouter::touchInputActive = false;
  engine.scenes().active()->Find("MobileControlRig/MoveStick")->SetActive(false);
  Seconds(kFrame);
  EXPECT_TRUE(InputRouter::touchInputActive);
  EXPECT_TRUE(ControlsShown());
}

// The page's first run already has the stored setting: the rig starts, and decides, before the
// intro hands over to the run controller, in every scene with touch controls.
TEST(MobileControlRigScenes, OnTheWebTheStoredSettingReachesTheRigOfTheFirstRun) {
  for (const char* scene : {"Main", "Deaf", "Tutorial", "DeafTutorial"}) {
    for (const int stored : {1, 0}) {
      SCOPED_TRACE(std::string(scene) + " with TouchInput " + std::to_string(stored));
      GameHarness game({"--platform", "web"});
      // The preferences are written before the scene command, since the rig makes its decision as
      // the scene starts.
      game.Run({"prefs set Intro 0 int", "prefs set Difficulty 2 int",
                "prefs set TouchInput " + std::to_string(stored) + " int", std::string("scene ") + scene});
      game.game().StepFrames(2);
      const engine::SceneObject* stick = game.game().engine().scenes().active()->Find("MobileControlRig/MoveStick");
      ASSERT_NE(stick, nullptr);
      EXPECT_EQ(stick->activeSelf(), stored == 1);
      EXPECT_EQ(InputRouter::touchInputActive, stored == 1);
    }
  }
}

}  // namespace
}  // namespace murk::testing
