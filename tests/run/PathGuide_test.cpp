/*
 * Tests the figures that warp a nearby player's view, play a sound and end the run on touch. Build
 * loads a small scene with one player and any number of figures; StandAt then sets the player at a
 * chosen distance and steps one frame, after which the camera, sound and run are read. A figure's
 * mode is set after Build, whose own frame passes with the player still out of reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "run/Deaf.h"
#include "run/PathGuide.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace {

using engine::SceneObject;
using murk::Deaf;
using murk::PathGuide;

// The eye height that the warp starts from and that a touch must restore.
constexpr glm::vec3 kEyes{0, 0.8f, 0};

// What a player object may be missing, for the scene-fault cases.
struct PlayerShape {
  // Everything is present by default, and a case switches off only what it names. Designated
  // initializers must follow the order of these fields.
  bool controller = true;
  bool firstPersonCharacter = true;  // else the headset rig "CameraRig/MainCamera"
  bool camera = true;
  bool changeling = true;
};

class PathGuideTest : public murk::testing::EngineFixture {
 protected:
  // A player at the origin and one figure per entry of `figures`, at those positions.
  void Build(const std::string& sceneName, std::vector<glm::vec3> figures, PlayerShape shape = {}) {
    // Figures and shape are captured by value, so the scene builder owns its copies.
    Load(
        [this, figures, shape](engine::Scene& scene) {
          SceneObject& body = scene.Create("Player");
          if (shape.controller) {
            Deaf& run = body.Add<Deaf>(host.host);
            run.SetEnabled(false);  // only its Die is under test here
            // The note, panel, sound source and clip let a touch show its full effect: text,
            // visible panel and death sound.
            run.deathNote = scene.Create("deathNote").Add<engine::Label>();
            run.failPanel = scene.Create("failPanel");
            run.failPanel->SetActive(false);
            run.thisAudioSource = body.Add<engine::AudioSource>();
            run.deathSounds = {engine::Clip{"death1"}};
          }
          // Without the first-person character the camera sits one level deeper, under CameraRig,
          // so a figure has to find it by the other path.
          SceneObject& eyes = shape.firstPersonCharacter ? scene.Create("FirstPersonCharacter", &body)
                                                         : scene.Create("MainCamera", &scene.Create("CameraRig", &body));
          eyes.SetLocalPosition(kEyes);
          if (shape.camera) eyes.Add<engine::Camera>().isMain = true;
          if (shape.changeling) {
            auto& voices = scene.Create("Changeling", &body).Add<engine::AudioSource>();
            voices.clip = engine::Clip{"changeling"};
            // Looping keeps the sound from running out by itself, so a pause seen in a test comes
            // from a figure.
            voices.loop = true;
          }
          for (std::size_t i = 0; i < figures.size(); ++i) {
            // Names count from 1 while the vector counts from 0: figures[0] becomes Guide1.
            SceneObject& figure = scene.Create("Guide" + std::to_string(i + 1));
            figure.SetPosition(figures[i]);
            figure.Add<PathGuide>().player = body;
          }
        },
        sceneName);
    // Gives each figure its first step, in which it finds the player's parts, or reports one
    // missing, and pauses the sound if it is far.
    Frames(1);
  }

  // Looked up on each call, because a test that calls Build again replaces the scene and would
  // leave a kept reference dangling.
  SceneObject& player() { return *engine.scenes().active()->Find("Player"); }
  PathGuide& guide(int number = 1) {
    return *engine.scenes().active()->Find("Guide" + std::to_string(number))->Get<PathGuide>();
  }
  engine::Camera& camera() { return *engine::MainCamera(*engine.scenes().active()); }
  engine::AudioSource& changeling() { return *player().Find("Changeling")->Get<engine::AudioSource>(); }
  Deaf& run() { return *player().Get<Deaf>(); }
  // Puts the player `distance` units in front of figure 1 and lets a frame pass.
  void StandAt(float distance, int number = 1) {
    // The offset is along x: with figures at 10 and 20, StandAt(1, 2) puts the player at 21, which
    // is 11 from the first.
    player().SetPosition(guide(number).object().position() + glm::vec3(distance, 0, 0));
    Frames(1);
  }
  long Errors() const {
    return std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) { return line.rfind("error: ", 0) == 0; });
  }

  murk::testing::TestHost host;
};

// What the view should be at 1 unit: one mode narrows the field of view from 60 to 30, one halves
// the eye height, one widens the view to 90.
struct Distortion {
  int mode;
  float fieldOfView;
  float height;
};

TEST_F(PathGuideTest, EachModeWarpsTheViewByDistanceOutsideVR) {
  for (const Distortion expected : {Distortion{0, 30, 0.8f}, Distortion{1, 60, 0.4f}, Distortion{2, 90, 0.8f}}) {
    Build("Deaf", {{10, 0, 0}});
    // Set before StandAt, so the first frame within reach already uses this mode.
    guide().changingMode = expected.mode;
    StandAt(1);
    EXPECT_FLOAT_EQ(guide().distance, 1);
    EXPECT_NEAR(camera().fieldOfView, expected.fieldOfView, 1e-4) << "mode " << expected.mode;
    EXPECT_NEAR(camera().object().localPosition().y, expected.height, 1e-4) << "mode " << expected.mode;
    EXPECT_EQ(guide().changingMode, expected.mode);
  }
}

// In mode 0 at base 60 the view is 30 times the distance: 60 at 2 units, 59.7 at 1.99 and 15 at
// 0.5. The formula meets the base at the edge of reach, so there is no jump.
TEST_F(PathGuideTest, TheWarpSetsInWithoutAJumpAndStaysWhenThePlayerWalksAway) {
  Build("Deaf", {{10, 0, 0}});
  guide().changingMode = 0;
  StandAt(2);
  EXPECT_FLOAT_EQ(camera().fieldOfView, 60) << "2 units is not near yet";
  StandAt(1.99f);
  EXPECT_NEAR(camera().fieldOfView, 59.7f, 1e-3);
  StandAt(0.5f);
  EXPECT_NEAR(camera().fieldOfView, 15, 1e-4);
  // Out of reach the figure stops writing the camera; it doesn't put the old value back.
  StandAt(2.5f);
  EXPECT_NEAR(camera().fieldOfView, 15, 1e-4) << "the last value stays";
}

// A figure in the VR scene turns either field-of-view mode into mode 1, so the headset's field of
// view is left alone. The first near frame only switches the mode; the next one lowers the eyes.
TEST_F(PathGuideTest, InVROnlyTheHeightChangesFromTheFrameAfterTheSwitch) {
  for (int mode : {0, 2}) {
    Build("VR", {{10, 0, 0}});
    EXPECT_TRUE(guide().VR);
    guide().changingMode = mode;
    StandAt(1);
    EXPECT_EQ(guide().changingMode, 1);
    EXPECT_NEAR(camera().object().localPosition().y, 0.8f, 1e-4) << "the switch frame changes nothing";
    Frames(1);
    EXPECT_NEAR(camera().object().localPosition().y, 0.4f, 1e-4);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 60);
  }
}

TEST_F(PathGuideTest, WithoutFirstPersonCharacterTheHeadsetRigIsWarped) {
  Build("Deaf", {{10, 0, 0}}, {.firstPersonCharacter = false});
  // The figure holds the rig rather than the camera below it: height is applied to the rig, field
  // of view to the camera inside.
  ASSERT_EQ(guide().playerCamera.get(), player().Find("CameraRig"));
  guide().changingMode = 1;
  StandAt(1);
  EXPECT_NEAR(player().Find("CameraRig")->localPosition().y, 0.4f, 1e-4);
  guide().changingMode = 2;
  Frames(1);
  EXPECT_NEAR(camera().fieldOfView, 90, 1e-4) << "the camera at CameraRig/MainCamera";
}

TEST_F(PathGuideTest, TheSoundPlaysWhileNearAndPausesWhenThePlayerWalksOut) {
  Build("Deaf", {{10, 0, 0}});
  EXPECT_TRUE(guide().paused) << "far after its first frame";
  StandAt(1.5f);
  EXPECT_TRUE(changeling().isPlaying());
  EXPECT_FALSE(changeling().paused());
  EXPECT_FALSE(guide().paused);
  StandAt(3);
  EXPECT_TRUE(changeling().paused());
  EXPECT_TRUE(guide().paused);
  StandAt(1.5f);
  EXPECT_FALSE(changeling().paused());
  // Coming back starts the sound a second time, so the play count rises to 2.
  EXPECT_EQ(changeling().playCount(), 2u);
}

// The player stands 1 unit from one figure and 41 from the other. A single play after six frames
// also shows that the near figure doesn't restart the sound each frame.
TEST_F(PathGuideTest, AFarFigureDoesNotStopWhatANearOneStarted) {
  Build("Deaf", {{10, 0, 0}, {-30, 0, 0}});
  StandAt(1);
  Frames(5);
  EXPECT_TRUE(changeling().isPlaying());
  EXPECT_FALSE(changeling().paused()) << "the far figure paused once, before, and not again";
  EXPECT_EQ(changeling().playCount(), 1u);
}

// One step from one figure's reach into another's: whichever figure the frame steps first, the sound
// plays on for the one the player now stands by.
TEST_F(PathGuideTest, MovingStraightFromOneFiguresReachIntoAnothersKeepsTheSoundPlaying) {
  // Both directions are tried because the figures may step in either order: the one being left
  // could pause the sound after the one being reached has started it.
  for (const auto& [from, to] : {std::pair{1, 2}, std::pair{2, 1}}) {
    SCOPED_TRACE("from figure " + std::to_string(from) + " to " + std::to_string(to));
    Build("Deaf", {{10, 0, 0}, {20, 0, 0}});
    StandAt(1, from);
    ASSERT_FALSE(changeling().paused());
    StandAt(1, to);
    Frames(3);
    EXPECT_TRUE(changeling().isPlaying());
    EXPECT_FALSE(changeling().paused());
    // At 15 or 25 along x, the player is at least 5 units from both figures.
    StandAt(5, to);
    EXPECT_TRUE(changeling().paused()) << "out of every reach";
  }
}

TEST_F(PathGuideTest, ATouchEndsTheRunPutsTheCameraBackAndASecondTouchRepeatsIt) {
  Build("Deaf", {{10, 0, 0}});
  guide().changingMode = 1;
  StandAt(1);
  // Calls the contact handler directly; the checks up to the next frame show that it restores the
  // camera and ends the run at once.
  guide().OnContact(player());
  EXPECT_TRUE(guide().done);
  EXPECT_NEAR(camera().object().localPosition().y, 0.8f, 1e-4);
  EXPECT_TRUE(run().ended);
  EXPECT_EQ(run().deathNote->text, "You have became one of them");
  EXPECT_TRUE(run().failPanel->activeSelf());
  // The player still stands 1 unit away, where an untouched figure would play its sound and lower
  // the eyes.
  Frames(1);
  EXPECT_TRUE(changeling().paused()) << "a touched figure keeps the sound paused";
  EXPECT_NEAR(camera().object().localPosition().y, 0.8f, 1e-4) << "and warps nothing more";

  // Hidden by hand so that only the second touch can show it again.
  run().failPanel->SetActive(false);
  guide().OnContact(player());
  EXPECT_TRUE(run().failPanel->activeSelf());
  const auto& heard = run().thisAudioSource->history();
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const auto& shot) { return shot.clip == "death1"; }), 2);
}

TEST_F(PathGuideTest, APlayerWithoutWhatTheFigureNeedsIsOneErrorAndTheFigureDoesNothing) {
  // Each case lacks something the figure needs: the run, the camera on either path, or the sound
  // source.
  for (const PlayerShape shape : {PlayerShape{.controller = false}, PlayerShape{.camera = false},
                                  PlayerShape{.firstPersonCharacter = false, .camera = false},
                                  PlayerShape{.changeling = false}}) {
    // The fixture's log outlives each Build, so it is emptied before loading, when the error is
    // reported.
    logLines.clear();
    Build("Deaf", {{10, 0, 0}}, shape);
    EXPECT_EQ(Errors(), 1);
    // Coming near and touching must both do nothing and add no further error.
    StandAt(1);
    guide().OnContact(player());
    EXPECT_FALSE(guide().done);
    EXPECT_EQ(Errors(), 1) << "reported once";
  }
}

}  // namespace
