/*
 * Checks when the on-screen stick and look pad are visible: off Android the touch flag is read
 * once at the start, while on Android flag and controls are switched on again every frame.
 */
#include <gtest/gtest.h>

#include "BodyFixture.h"

namespace murk::testing {
namespace {

class MobileControlRigTest : public BodyFixture {
 protected:
  // Also expects the pad to agree with the stick, so one answer can speak for both.
  bool ControlsShown() {
    const engine::SceneObject* rig = engine.scenes().active()->Find("MobileControlRig");
    const bool stick = rig->Find("MoveStick")->activeSelf();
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
    // Flipping the flag after the first frame must neither change the controls nor be undone.
    InputRouter::touchInputActive = !flag;
    Seconds(0.1);
    EXPECT_EQ(ControlsShown(), flag);
    EXPECT_EQ(InputRouter::touchInputActive, !flag);
  }
}

TEST_F(MobileControlRigTest, OnAndroidTheControlsAreAlwaysShown) {
  UsePlatform(PlatformKind::Android);
  BuildBody();
  Seconds(kFrame);
  EXPECT_TRUE(InputRouter::touchInputActive);
  EXPECT_TRUE(ControlsShown());
  // Both are switched off by hand, and a single frame has to bring them back.
  InputRouter::touchInputActive = false;
  engine.scenes().active()->Find("MobileControlRig/MoveStick")->SetActive(false);
  Seconds(kFrame);
  EXPECT_TRUE(InputRouter::touchInputActive);
  EXPECT_TRUE(ControlsShown());
}

}  // namespace
}  // namespace murk::testing
