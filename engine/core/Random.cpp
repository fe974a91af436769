#include "engine/core/Random.h"

#include <charconv>

namespace engine {

std::string Random::SavedState() const { return std::to_string(seed_) + " " + std::to_string(drawn_); }

bool Random::RestoreState(std::string_view state) {
  std::uint64_t seed = 0, drawn = 0;
  const char* end = state.data() + state.size();
  const auto [afterSeed, seedError] = std::from_chars(state.data(), end, seed);
  if (seedError != std::errc() || afterSeed == end || *afterSeed != ' ') return false;
  const auto [afterDrawn, drawnError] = std::from_chars(afterSeed + 1, end, drawn);
  if (drawnError != std::errc() || afterDrawn != end || drawn > kMostRestoredDraws) return false;
  Seed(seed);
  bits_.discard(drawn);
  drawn_ = drawn;
  return true;
}

int Random::Range(int low, int highExcluded) {
  if (highExcluded <= low) return low;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highExcluded) - low);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float low, float high) {
  const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
  return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

}  // namespace engine
