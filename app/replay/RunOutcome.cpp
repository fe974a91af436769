/*
 * Turns the end of a run into a result, reported once. Begin notes the trophies already held, and
 * AfterFrame then polls the scene's run controller until its ended flag is set. Recording and
 * playback both use this, so their results are reached the same way.
 */
#include "app/replay/RunOutcome.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "progress/Trophies.h"
#include "progress/TrophyAwards.h"
#include "run/RunControllers.h"

namespace murk {
namespace {

bool Among(const std::vector<Trophy>& trophies, const Trophy& trophy) {
  return std::any_of(trophies.begin(), trophies.end(), [&](const Trophy& t) { return t.flag == trophy.flag; });
}

}  // namespace

void RunOutcome::Begin(const Prefs& prefs) {
  controller_ = nullptr;
  reported_ = false;
  earnedBefore_.clear();
  for (const Trophy& trophy : kAllTrophies)
    if (IsSet(prefs, trophy.flag)) earnedBefore_.emplace_back(trophy.flag);
}

std::optional<ReplayResult> RunOutcome::AfterFrame(engine::Scene& scene, const Prefs& prefs) {
  // Looked up again each frame until found, then kept until the next Begin.
  if (!controller_) controller_ = FindRunController(scene);
  if (!controller_ || reported_) return std::nullopt;
  std::optional<ReplayResult> ended;
  GameRunControllers::Visit(*controller_, [&ended](const RunController auto& run) {
    if (!run.ended) return;
    ended.emplace();
    // Losing is read from the fail panel: an ended run without one, or with it hidden, counts as
    // won.
    ended->won = !(run.failPanel && run.failPanel->activeSelf());
    ended->timeLeft = run.timerTime;
    ended->score = run.scoreButPleaseDontHack;
  });
  if (!ended) return std::nullopt;
  reported_ = true;
  ReplayResult& result = *ended;
  const std::vector<Trophy> winTrophies = result.won ? WinTrophiesFor(result.timeLeft) : std::vector<Trophy>{};
  for (const Trophy& trophy : kAllTrophies) {
    const bool before = std::find(earnedBefore_.begin(), earnedBefore_.end(), trophy.flag) != earnedBefore_.end();
    // A trophy held before the run is left out, even if the run qualifies for it again.
    if (!before && (IsSet(prefs, trophy.flag) || Among(winTrophies, trophy))) result.trophies.emplace_back(trophy.flag);
  }
  return ended;
}

}  // namespace murk
