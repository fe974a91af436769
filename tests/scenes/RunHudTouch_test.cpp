#include <string>

#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "engine/input/InjectedInput.h"
#include "engine/ui/Layout.h"
#include "run/Deaf.h"
#include "run/Player.h"
#include "support/RunScene.h"

namespace murk::testing {
namespace {

// The touch controls' own run and pause, in a run of either mode on the web with touch on.
template <class Controller>
struct TouchRun {
  explicit TouchRun(const std::string& scene, int touchInput = 1)
      : run(scene, {"prefs set Difficulty 2 int", "prefs set TouchInput " + std::to_string(touchInput) + " int"},
            {"--platform", "web"}) {
    run.Frames(2);
  }
  glm::vec2 CentreOf(const std::string& path) {
    return engine::ScreenBoxOf(run.object(path), run.harness.game().engine().input().screenSize()).centre();
  }
  void Touch(const std::string& action, glm::vec2 at) {
    run.harness.RunLine("touch " + action + " 4 " + std::to_string(at.x) + " " + std::to_string(at.y));
    run.Seconds(0.1);  // the body reads its input at the physics steps
  }
  const FirstPersonController& body() { return *run.object("Player").template Get<FirstPersonController>(); }
  const TouchLookPad& pad() { return *run.object("MobileControlRig/LookPad").template Get<TouchLookPad>(); }

  RunScene<Controller> run;
};

// Held by a thumb the run control runs, and the touch never looks though it lies on the look pad.
template <class Controller>
void ExpectTheRunControlHoldsRun(const std::string& scene) {
  SCOPED_TRACE(scene);
  TouchRun<Controller> touch(scene);
  ASSERT_TRUE(touch.run.object("Hud/touchButtons/touchRunButton").activeInHierarchy());
  const glm::vec2 on = touch.CentreOf("Hud/touchButtons/touchRunButton");
  touch.Touch("down", on);
  EXPECT_FALSE(touch.body().walking());
  EXPECT_FALSE(touch.pad().active()) << "a touch on the run control looked";
  touch.Touch("up", on);
  EXPECT_TRUE(touch.body().walking());
}

TEST(RunHudTouchTest, BothModesGetARunControlHeldByAThumb) {
  ExpectTheRunControlHoldsRun<Player>("Main");
  ExpectTheRunControlHoldsRun<Deaf>("Deaf");
}

TEST(RunHudTouchTest, TheNormalModeGetsAPauseTheDeafModeKeepsItsOwn) {
  TouchRun<Player> normal("Main");
  ASSERT_TRUE(normal.run.object("Hud/touchButtons/touchPauseButton").activeInHierarchy());
  normal.run.harness.RunLine("click touchPauseButton");
  normal.run.Frames(1);
  EXPECT_TRUE(normal.run.player().paused);
  EXPECT_TRUE(normal.run.object("Hud/PausePanel").activeSelf());
  TouchRun<Deaf> deaf("Deaf");
  EXPECT_EQ(deaf.run.scene().Find("Hud/touchButtons/touchPauseButton"), nullptr);
  EXPECT_TRUE(deaf.run.object("Hud/pauseButton").activeInHierarchy());
}

TEST(RunHudTouchTest, WithTouchOffNeitherShows) {
  TouchRun<Player> normal("Main", 0);
  EXPECT_FALSE(normal.run.object("Hud/touchButtons/touchRunButton").activeInHierarchy());
  EXPECT_FALSE(normal.run.object("Hud/touchButtons/touchPauseButton").activeInHierarchy());
}

// A thumb anywhere on the stick works the stick alone, in either mode: on a wide screen, on a small
// window (where the stick reaches into the look pad's half) and on a phone held upright (where the
// wide placement would reach over the run control too).
template <class Controller>
void ExpectTheSticksRimIsClearOfTheOtherControls(const std::string& scene, glm::vec2 screen) {
  SCOPED_TRACE(scene + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
  TouchRun<Controller> touch(scene);
  static_cast<engine::InjectedInput&>(touch.run.harness.game().engine().input().backend()).SetScreen(screen);
  touch.run.Frames(1);
  const TouchJoystick& stick = *touch.run.object("MobileControlRig/MoveStick").template Get<TouchJoystick>();
  const TouchJoystick::Placement placed = stick.PlacedOn(screen);
  for (const glm::vec2 rim : {glm::vec2(1, 0), glm::vec2(0.7f, 0.7f), glm::vec2(0, 1)}) {
    touch.Touch("down", placed.center + rim * placed.radius * 0.95f);
    EXPECT_GT(glm::length(glm::vec2(stick.horizontal(), stick.vertical())), 0.9f);
    EXPECT_FALSE(touch.run.object("Hud/touchButtons/touchRunButton").template Get<TouchHoldButton>()->held())
        << "the stick's rim pressed the run control";
    EXPECT_FALSE(touch.pad().active()) << "the stick's rim looked";
    touch.Touch("up", placed.center + rim * placed.radius * 0.95f);
  }
}

TEST(RunHudTouchTest, TheSticksRimIsClearOfTheRunControlAndTheLookPad) {
  for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(640, 360), glm::vec2(652, 1412),
                                 glm::vec2(1080, 2400)}) {
    ExpectTheSticksRimIsClearOfTheOtherControls<Player>("Main", screen);
    ExpectTheSticksRimIsClearOfTheOtherControls<Deaf>("Deaf", screen);
  }
}

}  // namespace
}  // namespace murk::testing
