/*
 * Checks head orientations by turning them back into yaw, pitch and roll in degrees: first a bare
 * head that is set and recentred, then a device tracker whose mouse turns take effect only when
 * the next frame is sampled.
 */
#include <gtest/gtest.h>

#include "controls/HeadPose.h"
#include "platform/vr/DeviceHeadTracker.h"
#include "platform/vr/TrackedHead.h"

namespace murk {
namespace {

void ExpectPose(glm::quat orientation, HeadPose expected) {
  const HeadPose pose = PoseOf(orientation);
  EXPECT_NEAR(pose.yaw, expected.yaw, 0.01);
  EXPECT_NEAR(pose.pitch, expected.pitch, 0.01);
  EXPECT_NEAR(pose.roll, expected.roll, 0.01);
}

TEST(HeadTrackerTest, RecentringMakesTheHeadingStraightAheadAndKeepsTheTilt) {
  TrackedHead head;
  head.Set(RotationOf({40, -20, 10}));
  ExpectPose(head.orientation(), {40, -20, 10});
  const long before = head.revision();
  head.Recentre();
  ExpectPose(head.orientation(), {0, -20, 10});
  EXPECT_GT(head.revision(), before);
}

TEST(HeadTrackerTest, TheMouseTurnsTheHeadFromWhereItWasSetAndStopsShortOfTurningOver) {
  // The argument is degrees per mouse count: 300 counts turn the head by 30 degrees.
  DeviceHeadTracker head(0.1f);
  ASSERT_FALSE(head.sensing()) << "this machine has motion sensors; the mouse does not turn the head there";
  head.Set(RotationOf({30, 0, 0}));
  const long set = head.revision();
  head.Sample(7);
  EXPECT_EQ(head.revision(), set) << "nothing moved";
  head.Turn({300, 200});  // 30 degrees right, 20 up
  ExpectPose(head.orientation(), {30, 0, 0});  // not before the frame samples it
  head.Sample(8);
  EXPECT_EQ(head.sampledFrame(), 8);
  ExpectPose(head.orientation(), {60, 20, 0});
  // 2000 counts ask for 200 degrees on top of the 20 already there; the pitch is held at 89.
  head.Turn({0, 2000});
  head.Sample(9);
  ExpectPose(head.orientation(), {60, 89, 0});
}

}  // namespace
}  // namespace murk
