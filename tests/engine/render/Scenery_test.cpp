#include <algorithm>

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

// Over a minute of clock, the darkest dip and the share of time spent dipped.
struct Dips {
  float darkest = 1;
  float dippedShare = 0;
};
Dips DipsOf(const engine::Scenery& scenery) {
  Dips dips;
  constexpr int kSamples = 6000;
  for (int i = 0; i < kSamples; ++i) {
    const float level = scenery.FlickerOf(0, i * 0.01);
    dips.darkest = std::min(dips.darkest, level);
    if (level < 1) dips.dippedShare += 1.0f / kSamples;
  }
  return dips;
}

TEST(FlickerTest, ALowerDepthDipsLessDeepAndLessOften) {
  engine::Scenery scenery;
  scenery.lights.push_back({.flicker = 1});
  const Dips full = DipsOf(scenery);
  scenery.flickerDepth = 0.25f;
  const Dips soft = DipsOf(scenery);
  scenery.flickerDepth = 0;
  const Dips none = DipsOf(scenery);
  EXPECT_LT(full.darkest, 0.3f);
  EXPECT_GE(soft.darkest, 0.75f);
  EXPECT_LT(soft.darkest, 1);
  EXPECT_LT(soft.dippedShare, full.dippedShare);
  EXPECT_EQ(none.darkest, 1);
}

}  // namespace
