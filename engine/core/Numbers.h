#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// A whole number held in a float or double, as a 32-bit int: values beyond the range read as its
// ends and NaN as 0, where a plain conversion would be undefined.
inline std::int32_t SaturatingInt32(double whole) {
  if (std::isnan(whole)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (whole <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (whole >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(whole);
}

// A whole number held in a double, wrapped into 32 unsigned bits as unsigned arithmetic wraps (for
// hashing a count that may grow without bound, such as time); NaN and infinities read as 0.
inline std::uint32_t WrappedUint32(double whole) {
  if (!std::isfinite(whole)) return 0;
  constexpr double kModulus = 4294967296.0;
  const double wrapped = std::fmod(std::fmod(whole, kModulus) + kModulus, kModulus);
  return static_cast<std::uint32_t>(wrapped);
}

}  // namespace engine
