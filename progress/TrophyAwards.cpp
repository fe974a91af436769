/*
 * Awards trophies for losses, encounters and wins, and tells the player what the portal answered.
 * Losses and encounters go through UnlockOrDefer, which sets the flag first, while a win with an
 * answered check sets it only once the portal accepts. A flag already set keeps a trophy from
 * being awarded again.
 */
#include "progress/TrophyAwards.h"

#include <array>

#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk {
namespace {

struct WinTrophy {
  Trophy trophy;
  float secondsLeft;
};
constexpr std::array<WinTrophy, 3> kWinTrophies = {
    {{trophies::kLightSleep, 180}, {trophies::kNap, 240}, {trophies::kSnooze, 269}}};

void ReportResult(Host& host, bool accepted, const engine::Picture& warning) {
  if (accepted) {
    host.app.Log("Success!");
    host.portal.PortalNotify(kTrophyUploadedText);
  } else {
    host.app.Log("Something went wrong");
    host.portal.PortalNotify(kTrophyFailedText, warning);
  }
}

}  // namespace

void UnlockOrDefer(Host& host, const Trophy& trophy, bool connected, const engine::Picture& warning) {
  host.prefs.SetInt(trophy.flag, 1);
  // The callback keeps its own copy of the warning but only refers to host, which must still exist
  // when the answer comes.
  if (connected)
    host.portal.PortalUnlockTrophy(trophy.id, [&host, warning](bool accepted) { ReportResult(host, accepted, warning); });
  else
    host.portal.PortalNotify(kTrophyDeferredText);
}

void CountCountdownLoss(Host& host, bool connected, const engine::Picture& warning) {
  // Counted before the flag checks, so losses go on adding up after both trophies are earned.
  const std::int32_t lost = RaiseCounter(host.prefs, keys::kLost);
  if (!IsSet(host.prefs, trophies::kMazed.flag)) UnlockOrDefer(host, trophies::kMazed, connected, warning);
  if (!IsSet(host.prefs, trophies::kNoob.flag) && lost > 99) UnlockOrDefer(host, trophies::kNoob, connected, warning);
}

void CountSurvivedEncounter(Host& host, bool connected, const engine::Picture& warning) {
  struct Sighting {
    Trophy trophy;
    std::int32_t count;
  };
  static constexpr std::array<Sighting, 4> kSightings = {{{trophies::kNotJustNoises, 10},
                                                          {trophies::kItsMeAgain, 50},
                                                          {trophies::kLeaveMeAlone, 100},
                                                          {trophies::kAddictedToFriendship, 1000}}};
  const std::int32_t seen = RaiseCounter(host.prefs, keys::kFriendSeen);
  // There is no early exit: a count of 50 with no flags set awards the first two sightings in one
  // call.
  for (const Sighting& sighting : kSightings)
    if (seen >= sighting.count && !IsSet(host.prefs, sighting.trophy.flag))
      UnlockOrDefer(host, sighting.trophy, connected, warning);
}

std::vector<Trophy> WinTrophiesFor(float timeLeft) {
  std::vector<Trophy> qualified;
  // Thresholds add up: 250 seconds left qualifies for the 180 and 240 entries but not for 269, and
  // exactly 180 counts.
  for (const WinTrophy& win : kWinTrophies)
    if (timeLeft >= win.secondsLeft) qualified.push_back(win.trophy);
  return qualified;
}

void AwardWinTrophies(Host& host, bool answered, float timeLeft, const engine::Picture& warning) {
  for (const Trophy& won : WinTrophiesFor(timeLeft)) {
    if (IsSet(host.prefs, won.flag)) continue;
    if (!answered) {
      host.portal.PortalNotify(kTrophyDeferredText);
      host.prefs.SetInt(won.flag, 1);
      continue;
    }
    // A copy, since won refers into a vector that is gone once the loop ends.
    const Trophy trophy = won;
    host.portal.PortalUnlockTrophy(trophy.id, [&host, trophy, warning](bool accepted) {
      ReportResult(host, accepted, warning);
      // A refusal leaves the flag unset, so a later win can try again.
      if (accepted) host.prefs.SetInt(trophy.flag, 1);
    });
  }
}

}  // namespace murk
