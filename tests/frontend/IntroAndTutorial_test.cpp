/*
 * Checks how the intro gives way to play and how the tutorial returns to the menu, with the paused
 * clock and the stored settings taken into account. The intro tests build a small scene around an
 * IntroController, while the tutorial test uses the game's own builder. Stored keys are set before
 * a scene loads, frames then run, and the outcome is read from active objects, fired animator
 * triggers and the store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "frontend/FrontendFixture.h"
#include "frontend/IntroController.h"
#include "frontend/Wallpaper.h"
#include "progress/Keys.h"
#include "scenes/IntroRig.h"
#include "scenes/TutorialScene.h"

namespace murk::testing {
namespace {

using ::testing::ElementsAre;

class IntroAndTutorialTest : public FrontendFixture {
 protected:
  // The intro's parts as a run scene has them: the player's object off, the intro view with its
  // camera and its own behaviour, the effects object.
  void LoadIntroScene(const std::string& name) {
    Load(
        [this](engine::Scene& scene) {
          // This comes first because it supplies the controller's intro object, to which the next
          // lines add parts.
          IntroController& controller = AddIntroController(scene, host, scene.Create("Player"));
          controller.thisCamera = controller.intro->Add<engine::Camera>();
          controller.thisRP = controller.intro->Add<Wallpaper>();
          controller.effect = scene.Create("effect");
        },
        name);
  }
  IntroController& intro() { return Part<IntroController>("IntroController"); }
  // Both halves are needed: the player's object is on and the intro object is gone from the scene.
  bool handedOver() { return Object("Player").activeSelf() && !engine.scenes().active()->Find("intro"); }
};

TEST_F(IntroAndTutorialTest, AVrSceneHandsOverAtOnceAndLeavesTheIntroToCome) {
  for (const char* name : {"VR Setup", "VR", "VRTutorial"}) {
    // The store outlives each scene, so the key is put back to 0 before each load.
    base.prefs.SetInt(keys::kIntro, 0);
    LoadIntroScene(name);
    Frames(1);
    EXPECT_TRUE(handedOver()) << name;
    EXPECT_THAT(Part<engine::Animator>("IntroController").fired(), ElementsAre("Skip")) << name;
    EXPECT_EQ(base.prefs.GetInt(keys::kIntro), 0) << name;
  }
  LoadIntroScene("Vr");  // the test is case-sensitive
  Frames(1);
  EXPECT_FALSE(handedOver());
  // The key was still 0 after the loop, so this 1 was written by the intro of the last scene.
  EXPECT_EQ(base.prefs.GetInt(keys::kIntro), 1);
}

TEST_F(IntroAndTutorialTest, TheIntroHoldsWhilePausedAndASecondSkipChangesNothing) {
  base.prefs.SetInt(keys::kEffectsDisabled, 1);
  LoadIntroScene("Main");
  Frames(1);
  EXPECT_FALSE(Object("effect").activeSelf());
  engine.clock().SetTimeScale(0);
  // Longer than the 35 seconds that suffice below, so an intro counting real time would have ended
  // here.
  Seconds(40);
  EXPECT_FALSE(handedOver());
  engine.clock().SetTimeScale(1);
  Seconds(35);
  EXPECT_TRUE(handedOver());
  EXPECT_FALSE(intro().introWait.IsRunning());
  // The intro ran out by itself, so no Skip trigger was fired.
  EXPECT_TRUE(Part<engine::Animator>("IntroController").fired().empty());
  intro().Skip();
  Frames(1);
  EXPECT_TRUE(handedOver());
}

TEST_F(IntroAndTutorialTest, TheTutorialFollowsTheSettingsAndItsTimerHoldsWhilePaused) {
  base.prefs.SetInt(keys::kEffectsDisabled, 1);
  base.prefs.SetInt(keys::kMusicDisabled, 1);
  // Gives the engine a scene named Menu, the one the tutorial is expected to end in.
  LoadMenu();
  Load([this](engine::Scene& scene) { BuildTutorialScene(scene, host, assets); }, "Tutorial");
  Frames(1);
  EXPECT_FALSE(Object("effect").activeSelf());
  EXPECT_FALSE(Part<engine::AudioSource>("source").enabled());
  engine.clock().SetTimeScale(0);
  // Again longer than the running time that follows: 90 paused seconds change nothing, then 60
  // running ones end the tutorial.
  Seconds(90);
  EXPECT_EQ(engine.scenes().active()->name(), "Tutorial");
  EXPECT_FALSE(Object("TutorialHud/loadPanel").activeSelf());
  engine.clock().SetTimeScale(1);
  Seconds(60);
  EXPECT_EQ(engine.scenes().active()->name(), "Menu");
}

}  // namespace
}  // namespace murk::testing
