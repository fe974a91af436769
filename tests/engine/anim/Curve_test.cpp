/*
 * Checks curve values against results worked out by hand: within a segment, outside the keys under
 * each wrap mode, and for empty, single-key and coinciding keys and times that are not finite.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/Curve.h"

namespace {

using engine::Curve;

TEST(Curve, HermiteSegmentsFollowTheTangents) {
  // Keys without tangents are flat at both ends, giving 3s² - 2s³: at 0.25 that is 0.1875 -
  // 0.03125 = 0.15625.
  const Curve eased({{0, 0}, {1, 1}});
  const Curve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
  const Curve steep({{0, 0, 0, 4}, {2, 1, 0, 0}});
  EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(straight.Evaluate(0.25f), 0.25f);
  // s = 0.5 on a span of 2: h10 = 0.125, times span 2 times tangent 4, plus h01 = 0.5.
  EXPECT_FLOAT_EQ(steep.Evaluate(1), 1.5f);
  EXPECT_FLOAT_EQ(steep.Evaluate(2), 1);
}

TEST(Curve, KeysGivenOutOfOrderAreSorted) {
  const Curve curve({{1, 1, 1, 1}, {0, 0, 1, 1}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
  EXPECT_FLOAT_EQ(curve.duration(), 1);
}

TEST(Curve, WrapModesOutsideTheKeys) {
  const std::vector<Curve::Key> ramp = {{1, 0, 1, 1}, {2, 1, 1, 1}};  // a straight line from time 1 to 2
  struct Case {
    Curve::Wrap wrap;
    float time;
    float value;
  };
  // Wrapping counts from the first key, at time 1. Loop at 3.25 is 2.25 spans in, leaving 0.25.
  // PingPong at 2.25 is 1.25 in, reflected to 0.75.
  for (const Case& c : {Case{Curve::Wrap::Clamp, 0, 0}, Case{Curve::Wrap::Clamp, 5, 1},
                        Case{Curve::Wrap::Loop, 3.25f, 0.25f}, Case{Curve::Wrap::Loop, 0.75f, 0.75f},
                        Case{Curve::Wrap::PingPong, 2.25f, 0.75f}, Case{Curve::Wrap::PingPong, 0.75f, 0.25f},
                        Case{Curve::Wrap::PingPong, 3.25f, 0.25f}}) {
    EXPECT_NEAR(Curve(ramp, c.wrap).Evaluate(c.time), c.value, 1e-5)
        << "wrap " << static_cast<int>(c.wrap) << " at " << c.time;
  }
}

TEST(Curve, DegenerateCurvesAndTimesStayFinite) {
  EXPECT_EQ(Curve().Evaluate(3), 0);
  EXPECT_EQ(Curve({{2, 7}}, Curve::Wrap::Loop).Evaluate(100), 7);
  const Curve looped({{0, 0}, {1, 1}}, Curve::Wrap::Loop);
  EXPECT_EQ(looped.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(looped.Evaluate(std::numeric_limits<float>::infinity()), 1);
  // Of two keys at one time, the first holds up to that time and the second after it.
  EXPECT_EQ(Curve({{0, 3}, {0, 5}}).Evaluate(0), 3);
  EXPECT_EQ(Curve({{0, 3}, {0, 5}}).Evaluate(1), 5);
}

}  // namespace
