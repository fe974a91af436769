/*
 * Holds constant display text for the trophies; the numbers in the sentences are written by hand,
 * so a changed limit in the award code, such as 180, 240 or 269 seconds, must be changed here too.
 */
#pragma once

#include <array>

#include "progress/Trophies.h"

namespace murk {

// What the portal's trophy window shows for each trophy: its name and what earns it.
struct TrophyDescription {
  Trophy trophy;
  const char* name;
  const char* earnedBy;
};

// The rows keep the order of kAllTrophies. The size is fixed: an eleventh row would not compile,
// while a dropped one would leave a last entry with null texts.
inline constexpr std::array<TrophyDescription, 10> kTrophyDescriptions = {{
    {trophies::kMazed, "Mazed", "Lose a run to the countdown."},
    {trophies::kNoob, "Noob", "Lose 100 runs to the countdown."},
    {trophies::kNotJustNoises, "Not Just Noises", "Get away from the Friend 10 times."},
    {trophies::kItsMeAgain, "It's Me Again", "Get away from the Friend 50 times."},
    {trophies::kLeaveMeAlone, "Leave Me Alone", "Get away from the Friend 100 times."},
    {trophies::kAddictedToFriendship, "Addicted to Friendship", "Get away from the Friend 1000 times."},
    {trophies::kCheckingView, "Checking the View", "Stay 30 seconds near the exit without leaving."},
    {trophies::kLightSleep, "Light Sleep", "Win a run with 180 seconds or more left."},
    {trophies::kNap, "Nap", "Win a run with 240 seconds or more left."},
    {trophies::kSnooze, "Snooze", "Win a run with 269 seconds or more left."},
}};

}  // namespace murk
