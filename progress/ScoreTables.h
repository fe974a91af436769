#pragma once

// Plain tables only: the portal server includes this header without linking the game.
#include <array>
#include <cstdint>
#include <string_view>

#include "progress/Difficulty.h"

namespace murk {

// What scores a mode's runs: the factor by difficulty 1 to 4, the best-score key and the portal table.
struct ModeScoring {
  std::array<float, 4> factors;
  std::string_view bestScoreKey;
  int table;
};

inline constexpr ModeScoring kNormalScoring{{700, 1400, 1700, 2000}, "HS", 0};
inline constexpr ModeScoring kDeafScoring{{600, 1400, 1700, 2000}, "HSDeafmode", 583379};

// The highest score a run can give: the full countdown times the factor, the largest over the difficulties.
constexpr std::int32_t HighestScore(const ModeScoring& mode, bool deafCountdown) {
  float highest = 0;
  for (std::size_t at = 0; at < mode.factors.size(); ++at) {
    const float countdown = deafCountdown ? kDifficultyRules[at].deafCountdown : kNormalCountdown;
    highest = countdown * mode.factors[at] > highest ? countdown * mode.factors[at] : highest;
  }
  return static_cast<std::int32_t>(highest);
}

inline constexpr std::int32_t kHighestNormalScore = HighestScore(kNormalScoring, false);
inline constexpr std::int32_t kHighestDeafScore = HighestScore(kDeafScoring, true);
static_assert(kHighestNormalScore == 300 * 2000 && kHighestDeafScore == 480 * 1400);

}  // namespace murk
