/*
 * Checks how doubles too large, negative, infinite or not a number are turned into 32-bit
 * integers, by clamping or by wrapping.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Numbers.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumbersTest, SaturatingInt32KeepsWithinTheRange) {
  struct Case {
    double whole;
    std::int32_t expected;
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before
  // the minus is applied.
  for (const Case& c : {Case{0, 0}, Case{-1, -1}, Case{2147483647.0, 2147483647}, Case{3e9, 2147483647},
                        Case{-3e9, -2147483647 - 1}, Case{1e300, 2147483647}, Case{kInfinity, 2147483647},
                        Case{-kInfinity, -2147483647 - 1}, Case{kNan, 0}})
    EXPECT_EQ(engine::SaturatingInt32(c.whole), c.expected) << c.whole;
}

TEST(NumbersTest, WrappedUint32WrapsAsUnsignedArithmetic) {
  struct Case {
    double whole;
    std::uint32_t expected;
  };
  // Wrapping is modulo 4294967296: 7 above it leaves 7, and -1 becomes 4294967295.
  for (const Case& c : {Case{5, 5}, Case{4294967296.0 + 7, 7}, Case{-1, 4294967295u}, Case{kInfinity, 0}, Case{kNan, 0}})
    EXPECT_EQ(engine::WrappedUint32(c.whole), c.expected) << c.whole;
  EXPECT_LT(engine::WrappedUint32(1e30), 4294967296.0) << "any size";
}

}  // namespace
