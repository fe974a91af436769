/*
 * Places the deaf mode's exit after a delay, clears the guide figures that belong to that place,
 * and ends the run in a win with a score for the deaf table.
 */
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "progress/Scoring.h"
#include "run/Deaf.h"
#include "run/RunExit.h"
#include "run/RunStart.h"

namespace murk {
namespace {

constexpr double kExitDelay = 2;
constexpr const char* kNoGuideListText = "Something went wrong! Please restart this level.";

}  // namespace

engine::Routine Deaf::ExitSpawnWait() {
  co_await engine::GameSeconds(kExitDelay);
  const std::optional<std::size_t> index = PlaceExit(*this);
  // Without a place there is no index to clear guides by, and the exit used below cannot be relied
  // on.
  if (!index) co_return;
  exitSpawnpointIndex = static_cast<std::int32_t>(*index);
  RemoveGuidesOf(*index);
  // This mode's exit is found by sight alone; no call ever starts.
  if (auto* call = exit->GetInChildren<engine::AudioSource>()) scene().Destroy(*call);
}

void Deaf::RemoveGuidesOf(std::size_t index) {
  GuideList* guides = GuidesOf(index);
  // There are ten lists, so an eleventh exit place, index 10, gets the notice and no figure is
  // removed.
  if (!guides) {
    host_->portal.PortalNotify(kNoGuideListText, warning);
    return;
  }
  for (const auto& guide : *guides)
    if (guide) guide->Destroy();
}

engine::Routine Deaf::CheckingView() { return ViewCheck(*this, *host_); }

void Deaf::SaveAndSendScore() {
  HidePauseButton();
  EndInWin(*this);
  ScoreWin(*this, *host_, kDeafScoring);
}

engine::Routine Deaf::CheckSession() { return SessionCheck(*this, *host_); }

}  // namespace murk
