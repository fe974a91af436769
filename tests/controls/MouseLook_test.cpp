#include <optional>

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "controls/LookAngles.h"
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

TEST_F(MouseLookTest, PitchStopsAtTheLimitsWhileTurningGoesOn) {
  BuildBody();
  Seconds(kFrame);
  for (const float direction : {1.0f, -1.0f}) {
    for (int i = 0; i < 3; ++i) {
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
  EXPECT_NEAR(heading(), -29, 1e-3);
  EXPECT_NEAR(pitch(), 15, 1e-3);
}

class TouchLookTest : public MouseLookTest {
 protected:
  // The pad reports a drag in pixels as degrees at once: a canvas of one pixel, no easing.
  void BuildOnAndroid() {
    UsePlatform(PlatformKind::Android);
    BuildBody();
    pad().canvasSize = {1, 1};
    pad().sensitivity = {1, 1};
    pad().gravity = {1, 1};
    Seconds(kFrame);
  }
  void Drag(glm::vec2 by) {
    ASSERT_TRUE(input().TouchDown(7, {1000, 500}));
    Seconds(kFrame);
    ASSERT_TRUE(input().TouchMove(7, glm::vec2(1000, 500) + by));
    Seconds(kFrame);  // the pad takes the drag
    Seconds(kFrame);  // the look reads it
  }
  void Lift() { ASSERT_TRUE(input().TouchUp(7, {1000, 500})); }
};

TEST_F(TouchLookTest, ValuesUnderHalfADegreeAreDropped) {
  struct Case {
    float drag;
    float turned;
  };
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

TEST_F(TouchLookTest, PadSensitivityAddsTheStoredSetting) {
  UsePlatform(PlatformKind::Android);
  host().prefs.SetFloat(keys::kMouseSensitivity, 1.5f);
  BuildBody();
  pad().sensitivity = {50, 50};
  pad().referenceFactor = 2;
  Seconds(kFrame);
  EXPECT_EQ(pad().effectiveSensitivity(), glm::vec2(400, 250));
}

TEST_F(TouchLookTest, AMissingPadWarnsAndReadsZero) {
  const engine::Log& log = engine.log();
  EXPECT_EQ(TouchLookPad::GetHorizontalAxis("NoSuchPad", log), 0);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("\"NoSuchPad\""), std::string::npos);
}

}  // namespace
}  // namespace murk::testing
