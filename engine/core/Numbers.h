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

}  // namespace engine
