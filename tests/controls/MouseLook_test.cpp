#include <optional>

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "controls/InputRouter.h"
#include "controls/LookAngles.h"
#include "controls/LookSensitivity.h"
#include "controls/TouchLookPad.h"
#include "progress/Keys.h"

namespace murk::testing {
namespace {

class MouseLookTest : public BodyFixture {
 protected:
  float heading() const { return HeadingOf(player->rotation()); }
  float pitch() const { return PitchOf(camera->object().localRotation()); }
  TouchLookPad& pad() { return *scene().Find("MobileControlRig/LookPad")->Get<TouchLookPad>(); }
  engine::Scene& scene() { return *engine.scenes().active(); }
};

TEST_F(MouseLookTest, MouseFactorIsTwoPlusTheStoredSensitivity) {
  struct Case {
    std::optional<float> stored;
    float factor;
  };
  // The case without a stored value has to come first, because the passes share one set of
  // preferences. With 1.5 stored the factor is 3.5, so one unit across turns 3.5 degrees and two
  // units up pitch 7.
  for (const Case& c : {Case{std::nullopt, 2}, Case{1.5f, 3.5f}, Case{-1, 1}}) {
    if (c.stored) host().prefs.SetFloat(keys::kMouseSensitivity, *c.stored);
    BuildBody();
    Seconds(kFrame);
    input().MoveMouse({10, 20});  // one unit of "Mouse X", two of "Mouse Y"
    Seconds(kFrame);
    EXPECT_NEAR(heading(), c.factor, 1e-3) << "turned right";
    EXPECT_NEAR(pitch(), 2 * c.factor, 1e-3) << "looked up";
    Seconds(kFrame);
    EXPECT_NEAR(heading(), c.factor, 1e-3) << "the motion lasted one frame";
  }
}

// Set on the menu or the console while the body stands: the next motion turns by the new factor, on
// the mouse and on the touch controls' pad.
TEST_F(MouseLookTest, ASensitivityChangedWhilePlayingTurnsTheNextMotion) {
  BuildBody();
  Seconds(kFrame);
  const glm::vec2 padAtZero = pad().effectiveSensitivity();
  ASSERT_GT(padAtZero.x, 0);
  host().prefs.SetFloat(keys::kMouseSensitivity, 1.5f);
  Seconds(kFrame);
  input().MoveMouse({10, 0});
  Seconds(kFrame);
  EXPECT_NEAR(heading(), 3.5f, 1e-3) << "the mouse, at 2 + 1.5";
  EXPECT_NEAR(pad().effectiveSensitivity().x, padAtZero.x * 3.5f / kMouseLookFactor, 1e-3) << "the pad";
  host().prefs.DeleteAll();
  input().MoveMouse({10, 0});
  Seconds(kFrame);
  EXPECT_NEAR(heading(), 5.5f, 1e-3) << "erased: 2 again";
  EXPECT_EQ(pad().effectiveSensitivity(), padAtZero);
}

TEST_F(MouseLookTest, PitchStopsAtTheLimitsWhileTurningGoesOn) {
  BuildBody();
  Seconds(kFrame);
  for (const float direction : {1.0f, -1.0f}) {
    for (int i = 0; i < 3; ++i) {
      // Across, 100 pixels are 10 units, or 20 degrees at factor 2. On the first frame of the
      // second direction the pitch has to go from 90 straight to -90, so motion beyond the limit
      // must not have been stored up.
      input().MoveMouse({100, direction * 2000});  // 400 degrees a frame
      Seconds(kFrame);
      EXPECT_NEAR(pitch(), direction * 90, 1e-2);
    }
  }
  EXPECT_NEAR(heading(), 6 * 20, 1e-2) << "six turns of 20 degrees";
}

TEST_F(MouseLookTest, FacingByHandBecomesTheLookTarget) {
  BuildBody();
  Seconds(kFrame);
  body->Face(-30, 15);
  input().MoveMouse({5, 0});
  Seconds(kFrame);
  // Five pixels are half a unit, or one degree, counted from the -30 just set. A look that kept
  // its own older target would end near 1 instead.
  EXPECT_NEAR(heading(), -29, 1e-3);
  EXPECT_NEAR(pitch(), 15, 1e-3);
}

class TouchLookTest : public MouseLookTest {
 protected:
  // The pad reports a drag in pixels as degrees at once: a degree per pixel, no easing.
  void BuildOnAndroid() {
    UsePlatform(PlatformKind::Android);
    BuildBody();
    input().SetScreen({2000, 1000});
    pad().sensitivity = {2000, 1000};
    pad().gravity = {1, 1};
    Seconds(kFrame);
  }
  // A failed assertion in here leaves only this helper, not the test that called it.
  void Drag(glm::vec2 by) {
    ASSERT_TRUE(input().TouchDown(7, {1000, 500}));
    Seconds(kFrame);
    ASSERT_TRUE(input().TouchMove(7, glm::vec2(1000, 500) + by));
    Seconds(kFrame);  // the pad takes the drag
    Seconds(kFrame);  // the look reads it
  }
  // Finger 7 is the one Drag puts down, so Drag has to come first.
  void Lift() { ASSERT_TRUE(input().TouchUp(7, {1000, 500})); }
};

TEST_F(TouchLookTest, ValuesUnderHalfADegreeAreDropped) {
  struct Case {
    float drag;
    float turned;
  };
  // The threshold itself passes: 0.49 turns nothing, 0.5 turns the full half degree, and the same
  // holds for negative values.
  for (const Case& c : {Case{0.49f, 0}, Case{0.5f, 0.5f}, Case{-0.49f, 0}, Case{-0.5f, -0.5f}, Case{2, 2}}) {
    BuildOnAndroid();
    Drag({c.drag, c.drag});
    EXPECT_NEAR(heading(), c.turned, 1e-4) << c.drag;
    EXPECT_NEAR(pitch(), c.turned, 1e-4) << c.drag;
    Lift();
  }
}

TEST_F(TouchLookTest, LiftingTheFingerStopsTheLookAtOnce) {
  BuildOnAndroid();
  // At half gravity the pad's value fades over several frames, so without a reset on lifting it
  // would go on turning the view.
  pad().gravity = {0.5f, 0.5f};
  Drag({40, 0});
  ASSERT_GT(pad().horizontalValue(), 0);
  Lift();
  Seconds(kFrame);
  EXPECT_EQ(pad().horizontalValue(), 0);
  EXPECT_FALSE(pad().active());
  const float turned = heading();
  Seconds(0.2);
  EXPECT_EQ(heading(), turned);
}

TEST_F(TouchLookTest, ALiftAndANewTouchWithinOneFrameIsNoDrag) {
  BuildOnAndroid();
  ASSERT_TRUE(input().TouchDown(7, {1000, 500}));
  Seconds(kFrame);
  ASSERT_TRUE(input().TouchUp(7, {1000, 500}));
  // Taken as one drag, the jump of 800 pixels would turn the view by far; the pad has to notice
  // that the touch is a new one although the finger id is the same.
  ASSERT_TRUE(input().TouchDown(7, {1800, 900}));  // the same finger id, far off
  Seconds(2 * kFrame);
  EXPECT_EQ(heading(), 0);
  EXPECT_EQ(pitch(), 0);
  ASSERT_TRUE(pad().active()) << "the new touch is followed";
  ASSERT_TRUE(input().TouchMove(7, {1803, 900}));
  Seconds(2 * kFrame);
  // Measured from 1800, the start of the new touch, the move to 1803 is 3 pixels and so 3 degrees.
  EXPECT_NEAR(heading(), 3, 1e-4) << "from where the new touch began";
}

// The game's own pad, at every position of the menu's slider: a drag right and up turns right and
// up, and the pad's sensitivity scales with the setting as the mouse factor does.
TEST_F(TouchLookTest, EverySliderPositionTurnsTheRightWay) {
  // Picking the platform again makes a new host with empty preferences, so nothing stored in an
  // earlier pass remains.
  const auto build = [&](float stored) {
    UsePlatform(PlatformKind::Android);
    host().prefs.SetFloat(keys::kMouseSensitivity, stored);
    BuildBody();
    Seconds(kFrame);
  };
  build(0);
  // The pad's sensitivity with a setting of 0 is the yardstick for the others.
  const glm::vec2 middle = pad().effectiveSensitivity();
  for (float stored = kLowestLookSensitivity; stored <= kHighestLookSensitivity; stored += 0.25f) {
    build(stored);
    Drag({200, 100});
    EXPECT_GT(heading(), 0) << stored;
    EXPECT_GT(pitch(), 0) << stored;
    // The mouse factor relative to its value at 0: with a base of 2, a setting of 1.5 gives 3.5 /
    // 2 = 1.75, and the pad has to grow by the same ratio.
    const float mouseScale = (kMouseLookFactor + stored) / kMouseLookFactor;
    EXPECT_NEAR(pad().effectiveSensitivity().x, middle.x * mouseScale, 1e-3) << stored;
    EXPECT_NEAR(pad().effectiveSensitivity().y, middle.y * mouseScale, 1e-3) << stored;
    Lift();
  }
}

// The game's own pad on screens of every size and shape: the same share of the screen is the
// pad's, and a drag across the same share of it turns the view as far.
TEST_F(TouchLookTest, ThePadIsTheRightHalfAndADragTurnsAlikeOnEveryScreen) {
  std::optional<glm::vec2> first;
  for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(3840, 2160), glm::vec2(1024, 768)}) {
    UsePlatform(PlatformKind::Android);
    BuildBody();
    input().SetScreen(screen);
    Seconds(kFrame);
    // At 0.3 of the width this finger is outside the pad. It is lifted before finger 7 goes down
    // at 0.6, inside it.
    ASSERT_TRUE(input().TouchDown(8, screen * glm::vec2(0.3f, 0.5f)));
    Seconds(kFrame);
    EXPECT_FALSE(pad().active()) << screen.x << "x" << screen.y << ": the left half is the stick's";
    ASSERT_TRUE(input().TouchUp(8, screen * glm::vec2(0.3f, 0.5f)));
    ASSERT_TRUE(input().TouchDown(7, screen * glm::vec2(0.6f, 0.4f)));
    Seconds(kFrame);
    ASSERT_TRUE(pad().active()) << screen.x << "x" << screen.y;
    // A tenth of the screen each way, which is 192 pixels across at a width of 1920 but only 102.4
    // at 1024.
    ASSERT_TRUE(input().TouchMove(7, screen * glm::vec2(0.7f, 0.5f)));
    // Half a second lets the eased drag settle before the angles are compared.
    Seconds(0.5);
    const glm::vec2 turned(heading(), pitch());
    // The first screen sets the reference that the others have to match.
    if (!first) first = turned;
    EXPECT_GT(turned.x, 1);
    EXPECT_NEAR(turned.x, first->x, 1e-3) << screen.x << "x" << screen.y;
    EXPECT_NEAR(turned.y, first->y, 1e-3) << screen.x << "x" << screen.y;
    ASSERT_TRUE(input().TouchUp(7, screen * glm::vec2(0.7f, 0.5f)));
  }
}

TEST_F(TouchLookTest, PadSensitivityAddsTheStoredSetting) {
  UsePlatform(PlatformKind::Android);
  host().prefs.SetFloat(keys::kMouseSensitivity, 1.5f);
  BuildBody();
  pad().sensitivity = {50, 50};
  pad().referenceFactor = 2;
  Seconds(kFrame);
  // Both axes start from 50 but end at 400 and 250, so the setting does not add the same amount to
  // each.
  EXPECT_EQ(pad().effectiveSensitivity(), glm::vec2(400, 250));
}

TEST_F(TouchLookTest, AMissingPadWarnsAndReadsZero) {
  const engine::Log& log = engine.log();
  EXPECT_EQ(TouchLookPad::GetHorizontalAxis("NoSuchPad", log), 0);
  // Asserted, not just expected, because the next check reads the first line and needs it to
  // exist.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("\"NoSuchPad\""), std::string::npos);
}

// In the browser a finger on the screen also moves the pointer. With the touch controls on, a
// drag on the stick never looks; the look pad and, with no finger down, the mouse do.
TEST_F(TouchLookTest, WithTheTouchControlsOnADragOnTheStickNeverLooks) {
  UsePlatform(PlatformKind::Web);
  InputRouter::touchInputActive = true;
  BuildBody();
  input().SetScreen({2000, 1000});
  pad().sensitivity = {2000, 1000};
  pad().gravity = {1, 1};
  Seconds(kFrame);
  ASSERT_TRUE(input().TouchDown(3, {240, 240}));
  input().MoveMouse({0, 0});
  Seconds(kFrame);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(input().TouchMove(3, {240 + 10.0f * i, 240}));
    input().MoveMouse({10, 0});  // the pointer the page makes of the finger
    Seconds(kFrame);
  }
  ASSERT_TRUE(input().TouchUp(3, {280, 240}));
  input().MoveMouse({10, 0});
  Seconds(kFrame);
  EXPECT_EQ(heading(), 0) << "the stick's drag turned the view";
  EXPECT_EQ(pitch(), 0);
  Drag({4, 0});
  EXPECT_NEAR(heading(), 4, 1e-4) << "the pad looks";
  Lift();
  Seconds(kFrame);
  input().MoveMouse({10, 0});
  Seconds(kFrame);
  EXPECT_NEAR(heading(), 6, 1e-3) << "the mouse looks while no finger is down";
}

}  // namespace
}  // namespace murk::testing
