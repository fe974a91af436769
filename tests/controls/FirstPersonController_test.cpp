/*
 * Drives the player's body through simulated keys, touches, head poses and messages, then checks
 * speed, direction, sounds, field of view and camera height. BodyFixture builds the body, and the
 * tests let time pass between an input and its check, because input takes effect only as frames
 * run. MeasuredSpeed itself plays the time it measures over, so its seconds count in every
 * timeline here. Settings a body must have from its start go into the callback of BuildBody, while
 * platform and touch flag are set before that call.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "controls/LookAngles.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"
#include "engine/audio/AudioSource.h"

namespace murk::testing {
namespace {

class FirstPersonControllerTest : public BodyFixture {
 protected:
  // Filters the player's audio history by the way each sound was started, in playing order.
  // Footsteps are started as one-shots, so they come with true; the landing is played as the
  // source's own clip and comes with false.
  std::vector<std::string> Played(bool oneShots) const {
    std::vector<std::string> names;
    for (const auto& started : player->Get<engine::AudioSource>()->history())
      if (started.oneShot == oneShots) names.push_back(started.clip);
    return names;
  }
};

struct Tilt {
  float horizontal;
  float vertical;
};

// The axes give a direction only. Half a tilt must not walk at 1, nor the diagonal (1, 1), whose
// length is 1.41, at 2.83: each case has to measure 2.
TEST_F(FirstPersonControllerTest, SpeedIsTheWalkSpeedWhateverTheTiltOrDiagonal) {
  for (const Tilt tilt : {Tilt{0, 1}, Tilt{0, 0.5f}, Tilt{1, 1}, Tilt{0.3f, -0.3f}, Tilt{-0.2f, 0}}) {
    BuildBody();
    Seconds(0.2);
    input().HoldAxis("Horizontal", tilt.horizontal);
    input().HoldAxis("Vertical", tilt.vertical);
    Seconds(0.2);
    EXPECT_NEAR(MeasuredSpeed(1), 2, 0.05) << tilt.horizontal << ", " << tilt.vertical;
  }
}

TEST_F(FirstPersonControllerTest, WalksWhereTheBodyFacesAndSlidesAlongWalls) {
  BuildBody();
  body->Face(90, 0);  // towards +X, the wall
  input().HoldAxis("Vertical", 1);
  Seconds(0.5);
  EXPECT_GT(player->position().x, 0.8f);
  EXPECT_NEAR(player->position().z, 0, 0.01);

  body->Face(45, 0);  // into the wall at a slant: slides along it towards -Z
  Seconds(3);
  // Three seconds at speed 2 and 45 degrees would add about 4.2 to x in the open. Staying under
  // 2.61 shows that the wall takes that part of the motion, while the part along z goes on.
  EXPECT_LT(player->position().x, 3 - 0.39f);
  EXPECT_LT(player->position().z, -1);
}

TEST_F(FirstPersonControllerTest, RunHeldMovesAtTheRunSpeed) {
  // A run speed unlike the walk speed of 2 lets the measurement tell the two paces apart.
  BuildBody({0, 0.9f, 0}, [](FirstPersonController& body) { body.m_RunSpeed = 5; });
  input().Press("Run");
  input().HoldAxis("Vertical", 1);
  Seconds(0.3);
  EXPECT_NEAR(MeasuredSpeed(1), 5, 0.1);
  input().Release("Run");
  Seconds(0.3);
  EXPECT_NEAR(MeasuredSpeed(1), 2, 0.05);
}

// The measured spans leave gaps around the two changes of speed. Counted from RUN, 7 is measured
// from 0.2 to 1.8 s, 4 from 2.2 to 4.8 s and 2 from 5.2 to 7.2 s, so the changes near 2 s and 5 s
// fall outside every span.
TEST_F(FirstPersonControllerTest, BurstGivesSevenThenFourThenTwoWhetherRunIsHeldOrNot) {
  for (const bool runHeld : {false, true}) {
    BuildBody();
    if (runHeld) input().Press("Run");
    Seconds(0.1);
    player->Send("RUN");
    input().HoldAxis("Vertical", 1);
    Seconds(0.2);
    EXPECT_NEAR(MeasuredSpeed(1.6), 7, 0.15);
    Seconds(0.4);
    EXPECT_NEAR(MeasuredSpeed(2.6), 4, 0.1);
    Seconds(0.4);
    EXPECT_NEAR(MeasuredSpeed(2), 2, 0.05);
    // The burst works by overwriting both speed fields, so both must be back at their own values
    // when it ends.
    EXPECT_EQ(body->m_WalkSpeed, 2);
    EXPECT_EQ(body->m_RunSpeed, 2);
    input().Release("Run");
  }
}

TEST_F(FirstPersonControllerTest, PauseHoldsTheBurst) {
  BuildBody();
  Seconds(0.1);
  player->Send("RUN");
  Seconds(1);
  engine.clock().SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(body->m_WalkSpeed, 7);
  engine.clock().SetTimeScale(1);
  // The ten paused seconds must not count: 1 + 0.9 = 1.9 s of game time is still in the first
  // stage, and the 0.2 s after it crosses the 2 s mark.
  Seconds(0.9);
  EXPECT_EQ(body->m_WalkSpeed, 7);
  Seconds(0.2);
  EXPECT_EQ(body->m_WalkSpeed, 4);
}

TEST_F(FirstPersonControllerTest, ChangingPaceWhileMovingKicksTheViewAndCancelsTheBurst) {
  BuildBody();
  input().HoldAxis("Vertical", 1);
  Seconds(0.5);
  player->Send("RUN");
  Seconds(0.5);
  input().Press("Run");
  Seconds(1.1);
  // The kick widens the view from 60 to 63 degrees in about a second, and letting Run go brings it
  // back to exactly 60.
  EXPECT_NEAR(camera->fieldOfView, 63, 0.1);
  // By now 6.6 s have passed since RUN, longer than a whole burst. Speeds still at 7 mean the
  // later stages never ran, so cancelling leaves the values of the stage it interrupts.
  Seconds(5);
  EXPECT_EQ(body->m_WalkSpeed, 7) << "the burst was stopped halfway";
  EXPECT_EQ(body->m_RunSpeed, 7);

  input().Release("Run");
  Seconds(1.1);
  EXPECT_EQ(camera->fieldOfView, 60);
}

TEST_F(FirstPersonControllerTest, FirstTouchDownIsALanding) {
  BuildBody({0, 1.6f, 0});
  const float restHeight = camera->object().localPosition().y;
  float lowest = restHeight;
  int framesAirborne = 0;
  // The bound of 100 frames makes a body that never lands end the loop instead of hanging the
  // test.
  while (!player->Get<engine::CharacterMover>()->grounded() && framesAirborne < 100) {
    EXPECT_TRUE(Played(false).empty()) << "no landing in the air";
    Seconds(kFrame);
    ++framesAirborne;
  }
  // Makes sure there was a real fall; a body grounded from the start would make the checks in the
  // air pass without testing anything.
  ASSERT_GT(framesAirborne, 5);
  for (int i = 0; i < 30; ++i) {
    Seconds(kFrame);
    lowest = std::min(lowest, camera->object().localPosition().y);
  }
  EXPECT_EQ(Played(false), std::vector<std::string>{"land"});
  EXPECT_NEAR(lowest, restHeight - 0.1f, 0.02) << "the landing dip";
  EXPECT_NEAR(camera->object().localPosition().y, restHeight, 1e-5) << "back at rest after the dip";
}

TEST_F(FirstPersonControllerTest, FootstepsNeverRepeatTheClipJustHeard) {
  for (const int clips : {2, 4}) {
    // With two clips the steps can only alternate, while four leave a choice. The size of the set
    // at the end shows that no clip is left out in either case.
    BuildBody(kStanding, [&](FirstPersonController& body) { body.m_FootstepSounds.resize(clips); });
    input().HoldAxis("Vertical", 1);
    Seconds(10);
    const std::vector<std::string> steps = Played(true);
    ASSERT_GT(steps.size(), 10u);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
    EXPECT_EQ(std::set<std::string>(steps.begin(), steps.end()).size(), static_cast<std::size_t>(clips));
  }
}

TEST_F(FirstPersonControllerTest, NoFootstepsWithoutInput) {
  BuildBody();
  input().HoldAxis("Vertical", 1);
  Seconds(1);
  // Counted at the moment the axis is let go, so a single step in the three seconds of standing
  // would break the equality.
  const std::size_t walked = Played(true).size();
  input().HoldAxis("Vertical", 0);
  Seconds(3);
  EXPECT_EQ(Played(true).size(), walked);
}

TEST_F(FirstPersonControllerTest, HeadBobsWhileWalkingAndRestsWhenStill) {
  BuildBody();
  const float rest = camera->object().localPosition().y;
  input().HoldAxis("Vertical", 1);
  float lowest = rest;
  float highest = rest;
  for (int i = 0; i < 50; ++i) {
    Seconds(kFrame);
    lowest = std::min(lowest, camera->object().localPosition().y);
    highest = std::max(highest, camera->object().localPosition().y);
  }
  EXPECT_LT(lowest, rest - 0.2f);
  EXPECT_GT(highest, rest + 0.2f);
  input().HoldAxis("Vertical", 0);
  Seconds(0.5);
  EXPECT_NEAR(camera->object().localPosition().y, rest, 1e-5);
}

// A guide figure lowers the camera by writing its height; the bob then swings around that height,
// standing or walking, until the next write.
TEST_F(FirstPersonControllerTest, TheBobWorksAroundAHeightSetFromOutside) {
  BuildBody();
  Seconds(1);
  const glm::vec3 rest = camera->object().localPosition();
  camera->object().SetLocalPosition({0, 0.4f, 0});
  Seconds(0.5);
  EXPECT_NEAR(camera->object().localPosition().y, 0.4f, 1e-5) << "standing, the lowered height stays";
  input().HoldAxis("Vertical", 1);
  float lowest = 1;
  float highest = 0;
  for (int i = 0; i < 50; ++i) {
    Seconds(kFrame);
    lowest = std::min(lowest, camera->object().localPosition().y);
    highest = std::max(highest, camera->object().localPosition().y);
  }
  EXPECT_LT(lowest, 0.4f - 0.2f);
  EXPECT_GT(highest, 0.4f + 0.2f);
  EXPECT_LT(highest, 0.4f + 0.34f) << "around the lowered height, not the first one";
  input().HoldAxis("Vertical", 0);
  Seconds(0.5);
  EXPECT_NEAR(camera->object().localPosition().y, 0.4f, 1e-5);
  camera->object().SetLocalPosition(rest);
  Seconds(0.5);
  EXPECT_NEAR(camera->object().localPosition().y, rest.y, 1e-5) << "the next write is the new rest";
}

TEST_F(FirstPersonControllerTest, InVrTheBodyWalksFlatWhereTheHeadsetFaces) {
  BuildBody(kStanding, [](FirstPersonController& body) { body.VR = true; });
  Seconds(0.1);
  EXPECT_TRUE(host().vr.enabled());
  // The headset turned right and looking steeply down.
  camera->object().SetLocalRotation(YawRotation(90) * PitchRotation(-70));
  input().HoldAxis("Vertical", 1);
  Seconds(0.2);
  const glm::vec3 from = player->position();
  // Measuring walks for one second, which is why the starting position is saved first. Moving
  // along the unlevelled gaze would cover only 2 x cos 70 = 0.68 across the floor, far less than
  // the 1.9 asked for below.
  EXPECT_NEAR(MeasuredSpeed(1), 2, 0.05);
  EXPECT_GT(player->position().x - from.x, 1.9f);
}

TEST_F(FirstPersonControllerTest, InVrTheHeadTrackerTurnsTheCameraInTheFrameItMoves) {
  BuildBody(kStanding, [](FirstPersonController& body) { body.VR = true; });
  Seconds(0.1);
  HeadTracker& head = host().vr.head();
  head.Set(YawRotation(30) * PitchRotation(10));
  Frames(1, kFrame);
  EXPECT_NEAR(glm::dot(camera->object().localRotation(), head.orientation()), 1, 1e-6);
  // A turn given the camera some other way holds while the tracker stays still.
  camera->object().SetLocalRotation(YawRotation(-45));
  Seconds(0.1);
  EXPECT_NEAR(glm::dot(camera->object().localRotation(), YawRotation(-45)), 1, 1e-6);
  // Recentring drops the tracker's heading of 30 degrees and keeps its pitch of 10. It also counts
  // as a move of the tracker, so it replaces the turn of -45 given by hand.
  head.Recentre();
  Frames(1, kFrame);
  EXPECT_NEAR(glm::dot(camera->object().localRotation(), PitchRotation(10)), 1, 1e-5);
}

TEST_F(FirstPersonControllerTest, OnAndroidTheTouchStickMovesTheBodyAtFullSpeed) {
  UsePlatform(PlatformKind::Android);
  BuildBody();
  Seconds(0.1);
  input().HoldAxis("Vertical", 1);  // the keyboard is not read on Android
  ASSERT_TRUE(input().TouchDown(1, {240, 240 + 40}));  // a quarter of the stick's reach
  Seconds(0.2);
  EXPECT_NEAR(MeasuredSpeed(1), 2, 0.05);
  EXPECT_LT(player->position().z, -2) << "forward is -Z";
  ASSERT_TRUE(input().TouchUp(1, {240, 280}));
  Seconds(0.2);
  // The Vertical axis is still held here, so standing still proves that the keyboard is ignored,
  // not merely outweighed by the stick.
  EXPECT_NEAR(MeasuredSpeed(1), 0, 0.01);
}

// With the touch controls on, the stick moves the body wherever the game runs; the keys still do
// while the stick is let go.
TEST_F(FirstPersonControllerTest, WithTheTouchControlsOnTheStickMovesTheBodyOnEveryPlatform) {
  for (const PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Web}) {
    UsePlatform(platform);
    // Has to be set before the body is built, because off Android the control rig looks at the
    // flag once, when it starts.
    InputRouter::touchInputActive = true;
    BuildBody();
    Seconds(0.1);
    ASSERT_TRUE(input().TouchDown(1, {240, 240 - 40}));  // pulled back
    Seconds(0.2);
    EXPECT_NEAR(MeasuredSpeed(1), 2, 0.05);
    // 0.2 s of settling and 1 s of measuring at speed 2 give about 2.4.
    EXPECT_GT(player->position().z, 2) << "backward is +Z";
    ASSERT_TRUE(input().TouchUp(1, {240, 200}));
    Seconds(0.2);
    EXPECT_NEAR(MeasuredSpeed(0.5), 0, 0.01);
    input().HoldAxis("Vertical", 1);
    Seconds(0.2);
    EXPECT_NEAR(MeasuredSpeed(0.5), 2, 0.05) << "the keys, while the stick is let go";
    input().HoldAxis("Vertical", 0);
  }
}

}  // namespace
}  // namespace murk::testing
