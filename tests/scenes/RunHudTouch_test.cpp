#include <string>

#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/TouchLookPad.h"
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

}  // namespace
}  // namespace murk::testing
