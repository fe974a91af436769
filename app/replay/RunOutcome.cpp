#include "app/replay/RunOutcome.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "progress/Trophies.h"
#include "progress/TrophyAwards.h"

namespace murk {
namespace {

bool Among(const std::vector<Trophy>& trophies, const Trophy& trophy) {
  return std::any_of(trophies.begin(), trophies.end(), [&](const Trophy& t) { return t.flag == trophy.flag; });
}

}  // namespace

void RunOutcome::Begin(const Prefs& prefs) {
  run_.reset();
  controller_ = nullptr;
  reported_ = false;
  earnedBefore_.clear();
  for (const Trophy& trophy : kAllTrophies)
    if (IsSet(prefs, trophy.flag)) earnedBefore_.emplace_back(trophy.flag);
}

std::optional<ReplayResult> RunOutcome::AfterFrame(engine::Scene& scene, const Prefs& prefs) {
  if (!controller_) {
    std::optional<RunAccess> found = FindRunController(scene);
    if (!found) return std::nullopt;
    run_.reset();
    run_.emplace(*found);
    controller_ = run_->controller;
  }
  if (reported_ || !run_->ended) return std::nullopt;
  reported_ = true;
  ReplayResult result;
  result.won = !(run_->failPanel && run_->failPanel->activeSelf());
  result.timeLeft = run_->timerTime;
  result.score = run_->score;
  const std::vector<Trophy> winTrophies = result.won ? WinTrophiesFor(result.timeLeft) : std::vector<Trophy>{};
  for (const Trophy& trophy : kAllTrophies) {
    const bool before = std::find(earnedBefore_.begin(), earnedBefore_.end(), trophy.flag) != earnedBefore_.end();
    if (!before && (IsSet(prefs, trophy.flag) || Among(winTrophies, trophy))) result.trophies.emplace_back(trophy.flag);
  }
  return result;
}

}  // namespace murk
