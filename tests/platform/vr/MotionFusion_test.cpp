#include "platform/vr/MotionFusion.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace murk {
namespace {

constexpr float kStep = 0.01f;  // a reading every 10 ms
const glm::vec3 kResting(0, MotionFusion::kGravity, 0);

// Degrees between where `orientation` faces and straight ahead, and between its up and the world's.
float HeadingDegrees(glm::quat orientation) {
  const glm::vec3 forward = orientation * glm::vec3(0, 0, -1);
  return glm::degrees(std::atan2(forward.x, -forward.z));
}
float TiltDegrees(glm::quat orientation) {
  return glm::degrees(std::acos(std::clamp((orientation * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f)));
}

void Feed(MotionFusion& fusion, glm::vec3 rate, glm::vec3 acceleration, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) fusion.Update(rate, acceleration, kStep);
}

TEST(MotionFusionTest, TheGyroscopesTurnIsSummedUp) {
  MotionFusion fusion;
  // A quarter turn to the left over a second (counter-clockwise seen from above), upright all along.
  Feed(fusion, {0, glm::radians(90.0f), 0}, kResting, 1);
  EXPECT_NEAR(HeadingDegrees(fusion.orientation()), -90, 0.5);
  EXPECT_NEAR(TiltDegrees(fusion.orientation()), 0, 0.5);
}

TEST(MotionFusionTest, GravityPullsAWrongTiltBackWithoutTurningTheHeading) {
  MotionFusion fusion;
  Feed(fusion, {0, glm::radians(45.0f), 0}, kResting, 1);
  // The gyroscope says the head pitched 30 degrees up, which the accelerometer never felt.
  Feed(fusion, {glm::radians(300.0f), 0, 0}, kResting, 0.1f);
  const float tilted = TiltDegrees(fusion.orientation());
  EXPECT_GT(tilted, 20);
  Feed(fusion, glm::vec3(0), kResting, 3);
  EXPECT_LT(TiltDegrees(fusion.orientation()), 0.5);
  EXPECT_NEAR(HeadingDegrees(fusion.orientation()), -45, 1);
}

TEST(MotionFusionTest, ARestingHeadLearnsTheGyroscopesDriftAndStopsTurning) {
  // 1.2 degrees a second about the vertical: the heading would run off by 72 degrees a minute.
  const glm::vec3 drift(0, glm::radians(1.2f), 0);
  MotionFusion fusion;
  Feed(fusion, drift, kResting, 20);
  EXPECT_NEAR(fusion.drift().y, drift.y, drift.y * 0.01f);
  const float settled = HeadingDegrees(fusion.orientation());
  Feed(fusion, drift, kResting, 60);
  EXPECT_NEAR(HeadingDegrees(fusion.orientation()), settled, 0.2);
  // A real turn is not taken for drift: the head follows it whole.
  Feed(fusion, drift + glm::vec3(0, glm::radians(90.0f), 0), kResting, 1);
  EXPECT_NEAR(HeadingDegrees(fusion.orientation()), settled - 90, 1);
}

TEST(MotionFusionTest, StrongAccelerationIsNotTakenForGravity) {
  MotionFusion fusion;
  // A jolt sideways: the accelerometer reads far more than gravity, tilted; the head stays upright.
  Feed(fusion, glm::vec3(0), {15, MotionFusion::kGravity, 0}, 1);
  EXPECT_LT(TiltDegrees(fusion.orientation()), 0.01);
}

}  // namespace
}  // namespace murk
