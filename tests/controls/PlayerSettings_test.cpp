/*
 * Checks that the field of view and the inverted look kept in the prefs act on a body that is
 * already standing. Each test builds the body, writes a pref between frames, and reads the camera
 * again in later frames.
 */
#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "controls/LookAngles.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk::testing {
namespace {

class PlayerSettingsTest : public BodyFixture {
 protected:
  float pitch() const { return PitchOf(camera->object().localRotation()); }
};

TEST_F(PlayerSettingsTest, TheFieldOfViewIsTheCamerasBaseAndTheRunKickGoesOnFromIt) {
  BuildBody();
  Seconds(kFrame);
  EXPECT_EQ(camera->fieldOfView, 60) << "the default";
  host().prefs.SetFloat(keys::kFieldOfView, 90);
  Seconds(kFrame);
  EXPECT_EQ(camera->fieldOfView, 90) << "at once, in a body already standing";

  input().HoldAxis("Vertical", 1);
  Seconds(0.5);
  input().Press("Run");
  Seconds(0.5);
  host().prefs.SetFloat(keys::kFieldOfView, 80);  // changed in the middle of a kick
  Seconds(0.7);
  // The kick is added to the new base while it is under way: 80 plus 3 degrees, not 90 plus 3.
  EXPECT_NEAR(camera->fieldOfView, 83, 0.1);
  input().Release("Run");
  Seconds(1.1);
  EXPECT_EQ(camera->fieldOfView, 80);
}

TEST_F(PlayerSettingsTest, InvertedLookTurnsTheMouseUpIntoLookingDownAtOnce) {
  BuildBody();
  Seconds(kFrame);
  input().MoveMouse({0, 20});
  Seconds(kFrame);
  const float plain = pitch();
  ASSERT_GT(plain, 1);
  host().prefs.SetInt(keys::kInvertLook, 1);
  input().MoveMouse({0, 20});
  Seconds(kFrame);
  // Two equal motions with opposite signs cancel out, so the pitch is back at 0.
  EXPECT_NEAR(pitch(), 0, 1e-3) << "the same motion, back down";
  host().prefs.SetInt(keys::kInvertLook, 0);
  input().MoveMouse({0, 20});
  Seconds(kFrame);
  EXPECT_NEAR(pitch(), plain, 1e-3);
}

}  // namespace
}  // namespace murk::testing
