#pragma once

namespace murk {

// What a timed difficulty (1 to 4) changes; 5 is the free mode, which has none of it.
struct DifficultyRules {
  float deafCountdown;     // seconds; the normal countdown is always 300
  float seenWait;          // normal mode: how long the creature may be looked at
  float backstabWait;      // normal mode: how long a creature behind waits before it strikes
  float exitCallExtra;     // normal mode: the exit's later calls come every 11 + this seconds
};

inline constexpr int kFreeMode = 5;
inline constexpr float kNormalCountdown = 300;
inline constexpr float kDeafSeenWait = 2;

// The rules of difficulty 1 to 4, in that order.
inline constexpr DifficultyRules kDifficultyRules[4] = {
    {600, 2, 3.5f, 10}, {480, 1, 2.5f, 20}, {390, 0.75f, 1.5f, 30}, {300, 0.5f, 0.75f, 60}};

// Rules for difficulty 1 to 4; any other value reads as difficulty 2.
inline const DifficultyRules& RulesFor(int difficulty) {
  return kDifficultyRules[(difficulty >= 1 && difficulty <= 4 ? difficulty : 2) - 1];
}

inline bool IsTimedDifficulty(int difficulty) { return difficulty >= 1 && difficulty <= 4; }

}  // namespace murk
