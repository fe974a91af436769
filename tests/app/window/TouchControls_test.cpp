/*
 * Checks how the touch stick and look pad are drawn, by recording the discs painted for a small
 * scene and comparing their boxes and colours. Both controls hang under one rig object, fingers
 * are injected through the engine's input, and a frame must run before a touch shows in the
 * drawing. Discs are told apart by their drawing order alone, so each test checks the count before
 * indexing.
 */
#include <gtest/gtest.h>

#include "app/window/TouchControls.h"
#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "engine/input/InjectedInput.h"
#include "support/EngineFixture.h"
#include "support/RecordingCanvas.h"

namespace {

using murk::testing::RecordingCanvas;

class TouchControlsTest : public murk::testing::EngineFixture {
 protected:
  void SetUp() override {
    Load([this](engine::Scene& scene) {
      rig = &scene.Create("MobileControlRig");
      auto& stick = scene.Create("MoveStick", rig).Add<murk::TouchJoystick>();
      stick.center = {240, 240};
      stick.radius = 160;
      auto& pad = scene.Create("LookPad", rig).Add<murk::TouchLookPad>();
      pad.name = "DrawnPad";
      pad.area = {{0.5f, 0}, {1, 1}};
    });
    Frames(1);
  }
  std::vector<RecordingCanvas::Call> Discs(glm::vec2 size = {1920, 1080}) {
    RecordingCanvas canvas(size);
    murk::DrawTouchControls(*engine.scenes().active(), canvas);
    std::vector<RecordingCanvas::Call> discs;
    for (const auto& call : canvas.calls)
      if (call.kind == RecordingCanvas::Kind::Disc) discs.push_back(call);
    EXPECT_EQ(discs.size(), canvas.calls.size()) << "touch controls are drawn as discs and rings";
    return discs;
  }
  // The cast is unchecked: it relies on the fixture's engine running on injected input.
  engine::InjectedInput& input() { return static_cast<engine::InjectedInput&>(engine.input().backend()); }

  engine::SceneObject* rig = nullptr;
};

TEST_F(TouchControlsTest, TheSticksKnobFollowsTheFingerAndThePadMarksItsArea) {
  auto discs = Discs({1280, 720});
  ASSERT_EQ(discs.size(), 4u);  // the stick's base, rim and knob, the pad's ring
  EXPECT_EQ(discs[0].box.centre(), glm::vec2(240, 240));
  EXPECT_EQ(discs[0].box.size().x, 320);
  EXPECT_GT(discs[1].ringWidth, 0);
  EXPECT_EQ(discs[2].box.centre(), glm::vec2(240, 240));
  // The pad covers the right half, x 640 to 1280 and y 0 to 720, so its centre is (960, 360).
  EXPECT_EQ(discs[3].box.centre(), glm::vec2(960, 360)) << "the pad's share of a smaller window";
  const float idleAlpha = discs[3].colour.a;

  ASSERT_TRUE(input().TouchDown(1, {240, 240 + 80}));
  ASSERT_TRUE(input().TouchDown(2, {1500, 500}));
  Frames(1);
  discs = Discs();
  ASSERT_EQ(discs.size(), 4u);
  // The finger is 80 above the centre, half the radius of 160, and the knob's full travel is 160 *
  // 0.58 = 92.8, so it stands at 240 + 46.4 = 286.4.
  EXPECT_NEAR(discs[2].box.centre().y, 240 + 0.5f * 160 * (1 - 0.42f), 0.01f) << "pushed half way up";
  EXPECT_EQ(discs[2].box.centre().x, 240);
  EXPECT_GT(discs[3].colour.a, idleAlpha) << "the pad shows it is held";
}

// The stick is drawn where it takes a finger: upright, at its tall placement scaled with the layout.
TEST_F(TouchControlsTest, AnUprightScreenDrawsTheStickAtItsTallPlacement) {
  auto& stick = *rig->Find("MoveStick")->Get<murk::TouchJoystick>();
  stick.tall = murk::TouchJoystick::Placement{{140, 210}, 110};
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(652, 1412)}) {
    SCOPED_TRACE(screen.y);
    const murk::TouchJoystick::Placement placed = stick.PlacedOn(screen);
    const auto discs = Discs(screen);
    ASSERT_EQ(discs.size(), 4u);
    EXPECT_EQ(discs[0].box.centre(), placed.center);
    EXPECT_FLOAT_EQ(discs[0].box.size().x, 2 * placed.radius);
  }
  // Without these two checks the loop would also pass if `PlacedOn` ignored the tall placement,
  // since it takes its expected values from that same method.
  EXPECT_EQ(stick.PlacedOn({1280, 720}).center, glm::vec2(240, 240));
  EXPECT_NE(stick.PlacedOn({652, 1412}).center, glm::vec2(240, 240));
}

TEST_F(TouchControlsTest, NothingIsDrawnWhileTheRigHidesTheControls) {
  // Only the parent is switched off; the stick and pad are left as they were, so the drawing has
  // to respect the state of the object above them.
  rig->SetActive(false);
  EXPECT_TRUE(Discs().empty());
}

}  // namespace
