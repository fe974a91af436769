/*
 * Draws numbers from one 64-bit Mersenne Twister and turns its whole state into text and back.
 * Each draw advances that state, so restoring a saved one repeats the draws that followed the
 * saving.
 */
#include "engine/core/Random.h"

#include <sstream>

namespace engine {

std::string Random::SavedState() const {
  std::ostringstream out;
  out << bits_;
  return out.str();
}

bool Random::RestoreState(std::string_view state) {
  std::istringstream in{std::string(state)};
  std::mt19937_64 restored;
  in >> restored;
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  bits_ = restored;
  return true;
}

int Random::Range(int low, int highExcluded) {
  if (highExcluded <= low) return low;
  // Widened to 64 bits first, since the difference can overflow an int: from -2000000000 to
  // 2000000000 the span is 4000000000.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highExcluded) - low);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = bits_();
  while (draw >= limit) draw = bits_();
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float low, float high) {
  // Dividing by 2^53 - 1 lets `unit` reach 1, so `high` itself can be drawn.
  const double unit = static_cast<double>(bits_() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

}  // namespace engine
