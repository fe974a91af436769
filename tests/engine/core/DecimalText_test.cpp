/*
 * Holds the engine's own number formatting and parsing to fixed expectations: text written for a
 * float must equal what std::to_chars writes, and parsing must accept plain decimals and turn down
 * everything else in the table.
 */
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>

namespace engine {
namespace {

std::string StandardText(float value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is built from the start and the returned
  // end.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The desktop's C++ library has the standard conversion: ours must write exactly what it writes.
TEST(DecimalText, WritesWhatTheStandardConversionWrites) {
  for (float value : {0.f, -0.f, 0.1f, 1.f, -2.5f, 100000.f, 123456.f, 1234567.f, 0.0001f, 0.00012f, 1e-5f, 3e38f,
                      1e-38f, 1e-45f, 16777216.f, 0.3f, 60.f, 1.f / 3.f}) {
    EXPECT_EQ(FormatShortest(value), StandardText(value)) << value;
  }
  // The fixed seed gives the same 20000 bit patterns each run, so a failure repeats.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(FormatShortest(value), StandardText(value)) << bits;
  }
  EXPECT_EQ(FormatShortest(std::numeric_limits<float>::infinity()), "inf");
}

TEST(DecimalText, ReadsPlainDecimalsOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1.5", 1.5}, {"-2", -2.0}, {"2e3", 2000.0}, {"1E-2", 0.01}, {".5", 0.5}, {"5.", 5.0},
      {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e400", std::nullopt}, {"-", std::nullopt},
      {"1-2", std::nullopt}, {"1,5", std::nullopt}, {".", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
  // 1e300 fits a double but lies far above the largest float, about 3.4e38, so it is refused
  // rather than read as infinity.
  EXPECT_EQ(ParseFloat("1e300"), std::nullopt);
  EXPECT_EQ(ParseFloat("0.25"), 0.25f);
}

}  // namespace
}  // namespace engine
