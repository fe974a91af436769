/*
 * Checks three aids for looking around: a button that clicks once a held gaze has filled it, a
 * teleporter that returns an object to its starting pose, and a panel that follows a head's
 * heading while staying level. The gaze tests run over two object layouts and stand in for the
 * gaze by switching the fill object on and off. The other tests build small scenes, turn or move
 * objects by hand and compare world poses. A frame is stepped after each scene is loaded, or after
 * the first turn of the head, before results are read.
 */
#include <gtest/gtest.h>

#include "controls/LookAngles.h"
#include "controls/RotateWithMe.h"
#include "controls/SimpleTeleporter.h"
#include "controls/VRClickMyParent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

constexpr int kFps = 60;
// Rounds to the nearest frame, so that a product falling just below a whole number, such as 2.1 x
// 60 at 125.999, gives 126 and not 125.
int FramesFor(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

// A gaze button in one of its two layouts; the fill object is active while the gaze rests on it.
class GazeButtonTest : public EngineFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // True puts the fill directly under the button and gives it no label. False puts a captioned
  // label between button and fill, and a second label under the fill.
  bool pauseLayout() const { return GetParam(); }

  void SetUp() override {
    Load([&](engine::Scene& scene) {
      engine::SceneObject& button = scene.Create("Start");
      button.Add<engine::Button>().OnClick([this] { ++clicks; });
      engine::SceneObject* holder = &button;
      if (!pauseLayout()) {
        holder = &scene.Create("Text", &button);
        holder->Add<engine::Label>().text = "Start the run";
      }
      fillObject = &scene.Create(pauseLayout() ? "PauseVR" : "Fill", holder);
      fillObject->Add<engine::Image>().fillAmount = 0;
      fill = &fillObject->Add<VRClickMyParent>();
      if (!pauseLayout()) fillText = &scene.Create("FillText", fillObject).Add<engine::Label>();
      // Switched off last, so every test starts with the gaze elsewhere and its first Gaze(true)
      // is a real arrival.
      fillObject->SetActive(false);
    });
    Frames(1);
  }
  void Gaze(bool on) { fillObject->SetActive(on); }
  void Hold(double seconds) { Frames(FramesFor(seconds)); }
  float amount() const { return fillObject->Get<engine::Image>()->fillAmount; }

  engine::SceneObject* fillObject = nullptr;
  VRClickMyParent* fill = nullptr;
  engine::Label* fillText = nullptr;
  int clicks = 0;
};

TEST_P(GazeButtonTest, HeldGazeClicksOnceUntilItLeavesAndComesBack) {
  Gaze(true);
  // Filling starts about 0.1 s after the gaze arrives and runs at half a fill a second, so 0.1 + 2
  // s is just enough for one click.
  Hold(2.1);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(amount(), 1, 1e-5);
  EXPECT_FALSE(fill->fillIt);
  Hold(5);
  EXPECT_EQ(clicks, 1) << "a lingering gaze clicks no more";
  Gaze(false);
  // Lets one frame run with the gaze away before it returns.
  Frames(1);
  Gaze(true);
  Hold(2.1);
  EXPECT_EQ(clicks, 2) << "looking back starts a new cycle";
}

TEST_P(GazeButtonTest, GazeLeavingEarlyResetsTheFillAndClicksNothing) {
  Gaze(true);
  Hold(1.5);
  EXPECT_TRUE(fill->fillIt);
  EXPECT_NEAR(amount(), 0.7, 0.02) << "1.4 s of filling at half a fill a second";
  Gaze(false);
  // No frame is stepped in between: switching the fill object off must reset the amount and the
  // flag within that very call.
  EXPECT_EQ(amount(), 0);
  EXPECT_FALSE(fill->fillIt);
  Hold(3);
  EXPECT_EQ(clicks, 0);
}

TEST_P(GazeButtonTest, FillCountsRealTimeWhilePaused) {
  engine.clock().SetTimeScale(0);
  Gaze(true);
  Hold(1.1);
  EXPECT_NEAR(amount(), 0.5, 0.02);
  // Together the two holds make 2.1 s, the same time to a click as with the clock running,
  // although game time stands still.
  Hold(1.0);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GazeButtonTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PauseVR" : "Ordinary"; });

TEST_F(EngineFixture, OrdinaryFillShowsItsLabelsTextFromTheStart) {
  engine::Label* fillText = nullptr;
  Load([&](engine::Scene& scene) {
    engine::SceneObject& button = scene.Create("Menu");
    button.Add<engine::Button>();
    engine::SceneObject& label = scene.Create("Text", &button);
    label.Add<engine::Label>().text = "Back to the menu";
    engine::SceneObject& fill = scene.Create("Fill", &label);
    fill.Add<engine::Image>();
    fill.Add<VRClickMyParent>();
    // This label is given no text of its own, so whatever it shows has to come from the caption
    // above the fill.
    fillText = &scene.Create("FillText", &fill).Add<engine::Label>();
  });
  Frames(1);
  EXPECT_EQ(fillText->text, "Back to the menu");
}

TEST_F(EngineFixture, TeleportBackReturnsToTheStartingPose) {
  engine::SceneObject* rig = nullptr;
  SimpleTeleporter* teleporter = nullptr;
  Load([&](engine::Scene& scene) {
    engine::SceneObject& parent = scene.Create("Room");
    // The parent is moved and turned so that the rig's local and world poses differ; mixing up the
    // two on the way back would then show in the comparison.
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalRotation(YawRotation(90));
    rig = &scene.Create("Rig", &parent);
    rig->SetLocalPosition({1, 2, 3});
    rig->SetLocalRotation(YawRotation(30) * PitchRotation(10));
    teleporter = &scene.Create("Reset").Add<SimpleTeleporter>();
    teleporter->teleport = rig;
  });
  Frames(1);
  const glm::vec3 position = rig->position();
  const glm::quat rotation = rig->rotation();
  teleporter->TeleportBack();
  EXPECT_NEAR(glm::distance(rig->position(), position), 0, 1e-5) << "nothing moved: nothing changes";
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(rig->rotation(), rotation)), 1, 1e-6);
  rig->SetPosition({-4, 0, 9});
  rig->SetRotation(YawRotation(-120));
  teleporter->TeleportBack();
  // Called twice because the stored pose must survive its own use: a second return may not shift
  // the rig.
  teleporter->TeleportBack();
  EXPECT_NEAR(glm::distance(rig->position(), position), 0, 1e-5);
  EXPECT_NEAR(std::abs(glm::dot(rig->rotation(), rotation)), 1, 1e-6);
}

TEST_F(EngineFixture, RotateWithMeStaysLevelAndFollowsTheHeadingOnly) {
  engine::SceneObject* head = nullptr;
  engine::SceneObject* panel = nullptr;
  Load([&](engine::Scene& scene) {
    head = &scene.Create("Head");
    // The panel hangs below the head and inherits its pitch and roll, so it is level only if it
    // sets its rotation in the world and not relative to its parent.
    engine::SceneObject& hud = scene.Create("Hud", head);
    panel = &scene.Create("Panel", &hud);
    panel->Add<RotateWithMe>().withWho = head;
  });
  const glm::quat roll = glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 0, 1));
  for (const float heading : {0.0f, 70.0f, -135.0f}) {
    head->SetRotation(YawRotation(heading) * PitchRotation(-35) * roll);
    Frames(1);
    EXPECT_NEAR(HeadingOf(panel->rotation()), heading, 1e-3);
    EXPECT_NEAR(glm::dot(panel->up(), glm::vec3(0, 1, 0)), 1, 1e-5) << "level at heading " << heading;
  }
}

// Straight up or down the facing has no heading of its own: the panel keeps the last one.
TEST_F(EngineFixture, RotateWithMeKeepsTheLastHeadingWhenTheHeadPointsStraightUpOrDown) {
  engine::SceneObject* head = nullptr;
  engine::SceneObject* panel = nullptr;
  Load([&](engine::Scene& scene) {
    head = &scene.Create("Head");
    panel = &scene.Create("Panel");
    panel->Add<RotateWithMe>().withWho = head;
  });
  // Gives the panel a heading of 40 to remember before the head goes vertical.
  head->SetRotation(YawRotation(40) * PitchRotation(-20));
  Frames(1);
  for (const float pitch : {90.0f, -90.0f}) {
    for (const float lean : {0.0f, 30.0f, -75.0f, 160.0f}) {
      // At a pitch of 90 or -90 degrees, yaw and lean turn about the same vertical axis. A heading
      // worked out from the whole rotation would take a lean of 30 for a turn of 30 and move the
      // panel away from 40.
      head->SetRotation(YawRotation(40) * PitchRotation(pitch) * glm::angleAxis(glm::radians(lean), glm::vec3(0, 0, 1)));
      Frames(1);
      EXPECT_NEAR(HeadingOf(panel->rotation()), 40, 1e-3) << "pitch " << pitch << ", lean " << lean;
    }
  }
  head->SetRotation(YawRotation(-100) * PitchRotation(85));
  Frames(1);
  EXPECT_NEAR(HeadingOf(panel->rotation()), -100, 1e-3) << "just off the vertical the heading follows again";
}

}  // namespace
}  // namespace murk::testing
