#pragma once

#include <vector>

#include "engine/assets/Picture.h"
#include "progress/Trophies.h"

namespace murk {

struct Host;

inline constexpr const char* kTrophyDeferredText = "You have unlocked a trophy! It's saved until you sync...";
inline constexpr const char* kTrophyUploadedText = "Your achievement has been uploaded successfully!";
inline constexpr const char* kTrophyFailedText = "There was a problem while uploading your achievement...";

// How a run awards a trophy whose condition it found true and whose flag is not 1: the flag is
// written at once, then the portal hears of it now (signed in) or at the next sync (not signed in).
// The results use nothing of the scene, so they may arrive after it is gone.
void UnlockOrDefer(Host& host, const Trophy& trophy, bool connected, const engine::Picture& warning);

// A run lost to the countdown: "Lost" counts up, then "Mazed", then "NOOB" at 100 losses.
void CountCountdownLoss(Host& host, bool connected, const engine::Picture& warning);
// An encounter survived: "FriendSeen" counts up, then the sighting trophies in table order.
void CountSurvivedEncounter(Host& host, bool connected, const engine::Picture& warning);

// The win trophies for `timeLeft` seconds: sent when the end-of-run check answered, and earned
// only once the portal accepts them; deferred and earned at once when it did not answer.
// The win trophies `timeLeft` seconds qualify for, in table order, whether earned before or not.
std::vector<Trophy> WinTrophiesFor(float timeLeft);
void AwardWinTrophies(Host& host, bool answered, float timeLeft, const engine::Picture& warning);

}  // namespace murk
