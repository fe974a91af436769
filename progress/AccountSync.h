#pragma once

#include <array>

#include "engine/assets/Picture.h"
#include "platform/Portal.h"
#include "progress/Trophies.h"

namespace murk {

struct Host;

inline constexpr const char* kNotSignedInText = "You're not signed in!";
inline constexpr const char* kSignedInText = "You are signed in!";
inline constexpr const char* kTrophiesNeedSignInText = "You must be signed in to show your trophies...";
inline constexpr const char* kTablesNeedSignInText = "Sign in to upload your high score to the scoreboard!";
inline constexpr const char* kCannotSyncText = "Can't sync... You're not signed in!";
inline constexpr const char* kSyncStartedText = "Syncing started...";

// The order in which the sync sends the earned trophies.
inline constexpr std::array<Trophy, 10> kSyncOrder = {
    trophies::kLightSleep,   trophies::kNap,          trophies::kSnooze,
    trophies::kCheckingView, trophies::kNotJustNoises, trophies::kItsMeAgain,
    trophies::kLeaveMeAlone, trophies::kAddictedToFriendship, trophies::kMazed,
    trophies::kNoob};

// The log line of a menu-side session check: "Session True"/"Session False", or "Session Check
// Failed" when the answer is absent. Returns whether the player counts as signed in.
bool LogSessionAnswer(Host& host, PortalAnswer answer);

// What the sync sends once the portal answered: the best normal-mode score to table 0 whatever its
// value, the best deaf and VR score to its own table when there is one, then every trophy earned on
// this device in the sync's order. Nothing waits for the answers; each has its own callback.
void SendEarned(Host& host, const engine::Picture& warning);

}  // namespace murk
