#include <gtest/gtest.h>

#include "engine/render/Scenery.h"

namespace {

TEST(FlickerTest, StaysWithinItsRangeAtAnyClock) {
  // A clock run on at a huge time scale must not break the light's hash of the time.
  for (const double seconds : {0.0, 12.34, 1e12, 1e30, -5.0}) {
    const float level = engine::FlickerAt(1, seconds, 3);
    EXPECT_GE(level, 0) << seconds;
    EXPECT_LE(level, 1) << seconds;
  }
  EXPECT_EQ(engine::FlickerAt(0, 1e30, 3), 1) << "a steady light";
}

}  // namespace
