#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PortalClients.h"
#include "controls/GazePointer.h"
#include "controls/GazeTarget.h"
#include "controls/InputRouter.h"
#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "controls/LookAngles.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WorldCanvas.h"
#include "engine/ui/WorldLayout.h"
#include "platform/HeadTracker.h"
#include "platform/Host.h"
#include "platform/VrDisplay.h"
#include "support/GameHarness.h"

namespace murk::testing {
namespace {

const std::vector<std::string> kPauseThenMenu = {"press Pause", "frames 1", "release Pause", "frames 1",
                                                 "click pauseMenuButton"};

// A headless game with the intro counted as played.
class VrScenesTest : public ::testing::Test {
 protected:
  VrScenesTest() { harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 2 int"}); }

  VrDisplay& display() { return harness.game().host().vr; }
  std::string sceneName() { return harness.game().engine().scenes().activeName(); }
  engine::Scene& scene() { return *harness.game().engine().scenes().active(); }
  void Load(const std::string& name) {
    harness.RunLine("scene " + name);
    harness.game().StepFrames(2);
  }

  GameHarness harness;
};

// Which scene changes turn the headset display on and off: a body flagged `VR` turns it on as it
// starts, leaving through the deaf and VR controller (or the tutorial's return) turns it off before
// the next scene is built, and nothing else touches it.
TEST_F(VrScenesTest, TheDisplaySwitchesOnAtAHeadsetBodyAndOffOnLeaving) {
  struct Case {
    const char* scene;
    bool before;   // as the platform started it, or as an earlier scene left it
    bool inScene;  // once the scene's body has started
    std::vector<std::string> leave;
    const char* next;
    bool whileLoading;  // the next scene built, its body not started yet
    bool inNext;
  };
  const Case cases[] = {
      {"VR Setup", false, true, {"click startButton"}, "VR", false, true},
      {"VR Setup", false, true, {"click menuButton"}, "Menu", false, false},
      {"VR", false, true, kPauseThenMenu, "Menu", false, false},
      {"VRTutorial", false, true, {"click returnButton"}, "Menu", false, false},
      {"Deaf", false, false, kPauseThenMenu, "Menu", false, false},
      {"Deaf", true, true, kPauseThenMenu, "Menu", false, false},
      {"Main", true, true, kPauseThenMenu, "Menu", true, true},
      {"Menu", true, true, {"scene Main"}, "Main", true, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.scene) + (c.before ? " (display on)" : "") + " to " + c.next;
    display().SetEnabled(c.before);
    Load(c.scene);
    EXPECT_EQ(display().enabled(), c.inScene) << label;
    harness.Run(c.leave);
    EXPECT_EQ(sceneName(), c.next) << label;
    EXPECT_EQ(display().enabled(), c.whileLoading) << label;
    harness.game().StepFrames(1);
    EXPECT_EQ(display().enabled(), c.inNext) << label;
  }
}

// A touch player gets the on-screen stick and look pad, but not in a headset, where the phone
// cannot be touched.
TEST_F(VrScenesTest, OnlyBodiesOutsideAHeadsetGetTheTouchControls) {
  const std::pair<const char*, bool> cases[] = {
      {"VR Setup", false}, {"VR", false}, {"VRTutorial", false}, {"Main", true}, {"Deaf", true}, {"Tutorial", true}};
  for (const auto& [name, wanted] : cases) {
    InputRouter::touchInputActive = true;
    Load(name);
    int live = 0;
    scene().ForEachObject([&](engine::SceneObject& object) {
      const auto* stick = object.Get<TouchJoystick>();
      const auto* pad = object.Get<TouchLookPad>();
      live += (stick && stick->live()) + (pad && pad->live());
    });
    EXPECT_EQ(live, wanted ? 2 : 0) << name;
  }
}

// Every gaze control that stands on a shown panel can be looked at, and the gaze then rests on that
// control and no other: none hides behind another or lies off its panel.
TEST_F(VrScenesTest, TheGazeFindsEveryShownControlOfTheVrScenes) {
  struct Case {
    const char* scene;
    std::vector<std::string> before;
    std::vector<std::string> controls;
  };
  const Case cases[] = {
      {"VR Setup", {}, {"startButton", "resetButton", "menuButton", "pauseButton"}},
      {"VR Setup",
       {"press Pause", "frames 1", "release Pause", "frames 1"},
       {"startButton", "resetButton", "menuButton", "pauseButton", "resumeButton", "pauseMenuButton"}},
      {"VR", {}, {"pauseButton"}},
      {"VR", {"press Pause", "frames 1", "release Pause", "frames 1"}, {"pauseButton", "resumeButton", "pauseMenuButton"}},
      {"VR", {"teleport guide Guide1-1 0", "frames 2"}, {"retryButton", "failMenuButton"}},
      {"VR", {"run 2.1", "teleport exit 0", "frames 2"}, {"endRetryButton", "endMenuButton"}},
      {"VRTutorial", {}, {"returnButton"}},
  };
  for (const Case& c : cases) {
    Load(c.scene);
    harness.Run(c.before);
    std::vector<std::string> found;
    scene().ForEachObject([&](engine::SceneObject& object) {
      if (const GazeTarget* target = object.Get<GazeTarget>(); target && target->live()) found.push_back(object.name());
    });
    std::sort(found.begin(), found.end());
    std::vector<std::string> wanted = c.controls;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted) << c.scene << " " << c.before.size();
    for (const std::string& control : c.controls) {
      harness.RunLine("gaze " + control);
      harness.game().StepFrames(1);
      const GazeTarget* target = scene().Find("GazePointer")->Get<GazePointer>()->target();
      EXPECT_EQ(target ? target->object().name() : "", control) << c.scene;
      harness.RunLine("head 0 0 0");
    }
  }
}

// A portal window under the headset stands in the world where the head looks, over the world, and
// its close control is pressed by resting the gaze on it, in every window.
TEST_F(VrScenesTest, EveryPortalWindowUnderTheHeadsetIsClosedByTheGaze) {
  harness.RunLine("portal http http://127.0.0.1:9");  // no portal there: the windows open all the same
  Load("VR Setup");
  harness.RunLine("head 40 0 0");
  harness.game().StepFrames(2);
  const engine::SceneObject& head = *scene().Find("GazePointer")->Get<GazePointer>()->head;
  HttpPortal& portal = *harness.game().portals().http();
  for (const auto& [open, kind] : {std::pair{&HttpPortal::PortalShowSignIn, "sign-in"},
                                   std::pair{&HttpPortal::PortalShowTrophies, "trophies"},
                                   std::pair{&HttpPortal::PortalShowLeaderboards, "score-tables"}}) {
    (portal.*open)();
    harness.game().StepFrames(1);
    ASSERT_EQ(harness.game().portals().OpenWindow(), kind);
    ASSERT_NE(scene().Find("portalWindowStand"), nullptr) << kind << ": on the screen, where the gaze works nothing";
    const engine::SceneObject& stand = *scene().Find("portalWindowStand");
    ASSERT_NE(stand.Get<engine::WorldCanvas>(), nullptr) << kind;
    EXPECT_TRUE(stand.Get<engine::WorldCanvas>()->overWorld) << kind;
    EXPECT_NEAR(HeadingOf(stand.rotation()), HeadingOf(head.rotation()), 0.5) << kind << ": before the head";
    harness.RunLine("gaze closePortalWindow");
    harness.RunLine("run 2.5");
    EXPECT_EQ(harness.game().portals().OpenWindow(), "none") << kind;
    harness.game().StepFrames(1);
    EXPECT_EQ(scene().Find("portalWindowStand"), nullptr) << kind << ": the stand goes with it";
  }
}

// The run's hud keeps the head's heading: whichever way the head turns, tilts or leans, the pause
// control is found by looking down from there, without turning.
TEST_F(VrScenesTest, TheHeadUpPanelStaysAheadOfTheHeadWhicheverWayItTurns) {
  Load("VR");
  const GazePointer& gaze = *scene().Find("GazePointer")->Get<GazePointer>();
  for (const int yaw : {0, 70, -150}) {
    harness.RunLine("head " + std::to_string(yaw) + " 25 -15");
    harness.game().StepFrames(1);
    harness.RunLine("gaze pauseButton");
    harness.game().StepFrames(1);
    ASSERT_NE(gaze.target(), nullptr) << yaw;
    EXPECT_EQ(gaze.target()->object().name(), "pauseButton");
    EXPECT_NEAR(HeadingOf(gaze.head->localRotation()), yaw, 0.01) << "the panel turned with the head";
    EXPECT_LT(PitchOf(gaze.head->localRotation()), -10) << "below the middle of the panel";
  }
}

// The screens that end a run stand where the head looks as they show, tilted as it is, and are drawn
// over the world: at the exit its lit doorway stands nearer than the hud.
TEST_F(VrScenesTest, TheScreensThatEndARunStandBeforeTheGazeOverTheWorld) {
  struct Case {
    std::vector<std::string> end;
    const char* screen;
  };
  const Case cases[] = {{{"run 2.1", "teleport exit 1", "head 0 -35 0", "frames 2"}, "endScreen"},
                        {{"run 2.1", "teleport exit 1", "head 0 40 0", "frames 2"}, "endScreen"},
                        {{"head 0 -35 0", "frames 1", "teleport guide Guide1-1 0", "frames 2"}, "failPanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end[c.end.size() - 2]);
    Load("VR");
    const engine::SceneObject& hud = *scene().Find("Player/CameraRig/VRHud/Hud");
    EXPECT_FALSE(hud.Get<engine::WorldCanvas>()->overWorld) << "while the run goes on the world may stand before it";
    harness.Run(c.end);
    const engine::SceneObject& screen = *hud.Find(c.screen);
    ASSERT_TRUE(screen.activeInHierarchy());
    EXPECT_TRUE(hud.Get<engine::WorldCanvas>()->overWorld);
    const engine::SceneObject& head = *scene().Find("GazePointer")->Get<GazePointer>()->head;
    const std::optional<engine::CanvasPlacement> placement = engine::CanvasPlacementOf(screen);
    ASSERT_TRUE(placement);
    const glm::vec3 middle = engine::CanvasPointInWorld(*placement, placement->box.centre());
    EXPECT_GT(glm::dot(glm::normalize(middle - head.position()), head.forward()), std::cos(glm::radians(3.0f)))
        << "the screen's middle where the head looks";
  }
}

TEST_F(VrScenesTest, TheSetUpResetPutsTheBodyBackWhereItStarted) {
  Load("VR Setup");
  engine::SceneObject& body = *scene().Find("Player");
  const glm::vec3 start = body.position();
  const glm::quat facing = body.rotation();
  harness.Run({"teleport 20 1 8 45", "frames 2", "click resetButton"});
  EXPECT_LT(glm::distance(body.position(), start), 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(body.rotation(), facing)), 1, 1e-6);
}

}  // namespace
}  // namespace murk::testing

namespace murk::testing {
namespace {

// The head goes on turning the headset's camera while the body is stopped: paused, and after a loss,
// so the gaze can reach the pause panel's and the fail panel's controls.
TEST_F(VrScenesTest, TheHeadTurnsTheCameraWhileTheRunIsPausedOrLost) {
  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  for (const std::vector<std::string>& stop : {std::vector<std::string>{"press Pause", "frames 1", "release Pause", "frames 1"},
                                               std::vector<std::string>{"teleport guide Guide1-2 0", "frames 3"}}) {
    SCOPED_TRACE(stop.front());
    Load("VR");
    harness.Run(stop);
    display().head().Set(glm::quat(1, 0, 0, 0));
    harness.game().StepFrames(1);
    display().head().Set(turned);
    harness.game().StepFrames(1);
    const engine::SceneObject* camera = scene().Find("Player/CameraRig/MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(std::abs(glm::dot(camera->localRotation(), turned)), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace murk::testing
