/*
 * Checks which control a head's line of sight meets on a world canvas and what that does to the
 * control's fill and button. The pointer looks along the head each frame, finds a target and
 * switches that target's fill on, after which the fill counts up to the click by itself. Turning
 * the head is therefore the only input the tests give. A separate test checks that head angles
 * survive conversion to a rotation and back.
 */
#include <gtest/gtest.h>

#include "controls/GazePointer.h"
#include "controls/GazeTarget.h"
#include "controls/HeadPose.h"
#include "controls/LookAngles.h"
#include "controls/VRClickMyParent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldCanvas.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

// Two gaze buttons on a panel 3 m ahead of the head, 1 m left and right of centre, each 1 m by
// 0.5 m: a canvas of 4 m by 1 m at 800 pixels a metre, the buttons inside a panel that fills it.
class GazePointerTest : public EngineFixture {
 protected:
  void SetUp() override {
    Load([&](engine::Scene& scene) {
      head = &scene.Create("MainCamera");
      head->SetLocalPosition({0, 1.6f, 0});
      gaze = &scene.Create("Gaze").Add<GazePointer>();
      gaze->head = head;
      wall = &scene.Create("Wall");
      wall->SetLocalPosition({0, 1.6f, -3});
      auto& canvas = wall->Add<engine::WorldCanvas>();
      canvas.size = {3200, 800};
      canvas.pixelsPerMetre = 800;
      engine::SceneObject& panel = scene.Create("Panel", wall);
      panel.Add<engine::UiRect>(engine::UiRect::Fill());
      for (const auto& [name, x] : {std::pair{"Play", -800.0f}, std::pair{"Menu", 800.0f}}) {
        engine::SceneObject& button = scene.Create(name, &panel);
        // An offset of 800 pixels at 800 a metre is 1 m to either side, and 800 by 400 pixels is 1
        // m by 0.5 m.
        button.Add<engine::UiRect>(engine::anchors::kCentre, engine::anchors::kCentre, glm::vec2(x, 0), glm::vec2(800, 400));
        button.Add<engine::Button>().OnClick([this, name = std::string(name)] { clicked.push_back(name); });
        engine::SceneObject& fill = scene.Create("PauseVR", &button);
        fill.Add<engine::Image>();
        fill.Add<VRClickMyParent>();
        // Inactive until the gaze arrives, because an active fill starts counting at once.
        fill.SetActive(false);
        button.Add<GazeTarget>().fill = &fill;
      }
    });
  }
  bool filling(std::string_view name) { return engine.scenes().active()->Find("Wall/Panel/" + std::string(name) + "/PauseVR")->activeSelf(); }
  // An empty string stands for no target, so the tests can compare names without checking for
  // null.
  std::string target() const { return gaze->target() ? gaze->target()->object().name() : ""; }

  engine::SceneObject* head = nullptr;
  engine::SceneObject* wall = nullptr;
  GazePointer* gaze = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(GazePointerTest, RestingGazeShowsTheFillAndClicksThatButtonOnly) {
  Frames(1);
  EXPECT_EQ(target(), "") << "straight ahead falls between the buttons";
  EXPECT_FALSE(filling("Play"));
  // A roll of 30 degrees turns the head about its line of sight and so must not change what is
  // met.
  head->SetLocalRotation(RotationOf({18.4f, 0, 30}));  // atan(1/3) to the right, the head leaning
  Frames(1);
  EXPECT_EQ(target(), "Menu");
  EXPECT_TRUE(filling("Menu"));
  EXPECT_FALSE(filling("Play"));
  // At 60 frames a second this is about 2.17 s, just past the time a full fill needs.
  Frames(130);
  EXPECT_EQ(clicked, std::vector<std::string>{"Menu"});
  head->SetLocalRotation(RotationOf({0, 60, 0}));
  Frames(1);
  EXPECT_EQ(target(), "");
  EXPECT_FALSE(filling("Menu")) << "the gaze left";
}

TEST_F(GazePointerTest, LookAtTurnsTheHeadOntoTheNamedControlWhereverItsPanelStands) {
  ASSERT_TRUE(gaze->LookAt("Play"));
  Frames(1);
  EXPECT_EQ(target(), "Play");
  // Play lies 1 m to the left at a distance of 3 m, and atan(1/3) is 18.43 degrees; left is
  // negative.
  EXPECT_NEAR(HeadingOf(head->rotation()), -18.43f, 0.05f);
  // Moving, turning and tilting the wall shows that the direction comes from where the control
  // stands now, not from the pose at load.
  wall->SetLocalPosition({4, 0.5f, 2});
  wall->SetLocalRotation(YawRotation(-70) * PitchRotation(20));
  ASSERT_TRUE(gaze->LookAt("Menu"));
  Frames(1);
  EXPECT_EQ(target(), "Menu");
  EXPECT_FALSE(gaze->LookAt("Nowhere"));
}

TEST_F(GazePointerTest, AControlOutsideAnyPanelIsNeverMet) {
  engine::SceneObject& loose = engine.scenes().active()->Create("Loose");
  // Straight ahead of the head and nearer than the wall, so it is passed over only because no
  // canvas carries it.
  loose.SetLocalPosition({0, 1.6f, -2});
  loose.Add<GazeTarget>();
  Frames(1);
  EXPECT_EQ(target(), "");
  EXPECT_FALSE(gaze->LookAt("Loose"));
}

TEST(HeadPose, PoseReadsBackTheAnglesItWasBuiltFrom) {
  // The pitches stay clear of 90 degrees either way, where yaw and roll turn about the same axis
  // and could not be told apart.
  for (const HeadPose pose : {HeadPose{30, -20, 10}, HeadPose{-150, 45, -25}, HeadPose{0, 0, 0}}) {
    const HeadPose back = PoseOf(RotationOf(pose));
    EXPECT_NEAR(back.yaw, pose.yaw, 1e-3);
    EXPECT_NEAR(back.pitch, pose.pitch, 1e-3);
    EXPECT_NEAR(back.roll, pose.roll, 1e-3);
  }
}

}  // namespace
}  // namespace murk::testing
