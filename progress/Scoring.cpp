/*
 * Turns the time left into a score, keeps the best in the store and passes a new best to the
 * portal. The work runs as a chain of callbacks: the session answer starts the upload, and the
 * upload's result is reported to the player.
 */
#include "progress/Scoring.h"

#include <cmath>
#include <string>

#include "engine/core/Numbers.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/AccountSync.h"
#include "progress/TrophyAwards.h"

namespace murk {

std::int32_t ScoreFor(float timeLeft, float factor) {
  const float product = timeLeft * factor;
  // Rounding up means 0.001 seconds at factor 700, a product of 0.7, still scores 1.
  return engine::SaturatingInt32(std::ceil(product));
}

void ReportScoreResult(Host& host, bool stored, const engine::Picture& warning) {
  host.app.Log(std::string("Score Add ") + (stored ? "Successful" : "Failed") + ".");
  if (stored)
    host.portal.PortalNotify(kScoreUploadedText);
  else
    host.portal.PortalNotify(kScoreFailedText, warning);
}

void StoreAndSubmitScore(Host& host, const ModeScoring& mode, std::int32_t score, float timeLeft,
                         const engine::Picture& warning) {
  // Compared before the store is overwritten; an equal score is no new best.
  const bool newBest = score > host.prefs.GetInt(mode.bestScoreKey);
  if (newBest) host.prefs.SetInt(mode.bestScoreKey, score);
  // Copied out of the mode because the callback may run after that reference has ended; host is
  // captured by reference and must outlive the answer.
  const int table = mode.table;
  host.portal.PortalCheckSession([&host, newBest, score, timeLeft, table, warning](PortalAnswer answer) {
    if (LogSessionAnswer(host, answer)) {
      if (newBest)
        host.portal.PortalAddScore(score, std::to_string(score), table, "",
                                   [&host, warning](bool stored) { ReportScoreResult(host, stored, warning); });
      else
        host.portal.PortalNotify(kOnlyHighestText);
    } else if (newBest) {
      host.portal.PortalNotify(kNewBestDeferredText);
    }
    AwardWinTrophies(host, answer.has_value(), timeLeft, warning);
  });
}

}  // namespace murk
