#include "progress/AccountSync.h"

#include <string>

#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Scoring.h"
#include "progress/TrophyAwards.h"

namespace murk {
namespace {

void SendScore(Host& host, const ModeScoring& mode, const engine::Picture& warning) {
  const std::int32_t best = host.prefs.GetInt(mode.bestScoreKey);
  host.portal.PortalAddScore(best, std::to_string(best), mode.table, "",
                             [&host, warning](bool stored) { ReportScoreResult(host, stored, warning); });
}

// The sync's variant: a success shows nothing; the flag stays 1 either way, for the next sync.
void ReportSyncTrophyResult(Host& host, bool accepted, const engine::Picture& warning) {
  if (accepted) {
    host.app.Log("Success!");
  } else {
    host.app.Log("Something went wrong");
    host.portal.PortalNotify(kTrophyFailedText, warning);
  }
}

}  // namespace

bool LogSessionAnswer(Host& host, PortalAnswer answer) {
  host.app.Log(answer ? std::string("Session ") + (*answer ? "True" : "False") : "Session Check Failed");
  return answer.has_value();
}

void SendEarned(Host& host, const engine::Picture& warning) {
  SendScore(host, kNormalScoring, warning);
  // The deaf and VR table is left alone by players who never won there: no row of 0 for them.
  if (host.prefs.GetInt(kDeafScoring.bestScoreKey) > 0) SendScore(host, kDeafScoring, warning);
  for (const Trophy& trophy : kSyncOrder)
    if (IsSet(host.prefs, trophy.flag))
      host.portal.PortalUnlockTrophy(trophy.id,
                                     [&host, warning](bool accepted) { ReportSyncTrophyResult(host, accepted, warning); });
}

}  // namespace murk
