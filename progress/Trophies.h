#pragma once

#include <array>
#include <string_view>

namespace murk {

// A trophy: its flag in the store (1 = earned on this device) and its id on the portal.
struct Trophy {
  std::string_view flag;
  int id;
};

namespace trophies {
inline constexpr Trophy kMazed{"Mazed", 107622};
inline constexpr Trophy kNoob{"NOOB", 107637};
inline constexpr Trophy kNotJustNoises{"NotJustNoises", 107623};
inline constexpr Trophy kItsMeAgain{"ItsMeAgain", 107624};
inline constexpr Trophy kLeaveMeAlone{"LeaveMeALONE", 107625};
inline constexpr Trophy kAddictedToFriendship{"AddictedToFriendship", 107635};
inline constexpr Trophy kCheckingView{"CheckingView", 107626};
inline constexpr Trophy kLightSleep{"LightSleep", 107620};
inline constexpr Trophy kNap{"Nap", 107621};
inline constexpr Trophy kSnooze{"Snooze", 107636};
}  // namespace trophies

// The ten trophies in table order, the order in which the sync sends them.
inline constexpr std::array<Trophy, 10> kAllTrophies = {
    trophies::kMazed,        trophies::kNoob,          trophies::kNotJustNoises, trophies::kItsMeAgain,
    trophies::kLeaveMeAlone, trophies::kAddictedToFriendship, trophies::kCheckingView, trophies::kLightSleep,
    trophies::kNap,          trophies::kSnooze};

}  // namespace murk
