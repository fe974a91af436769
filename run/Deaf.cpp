#include "run/Deaf.h"

#include "controls/Cursor.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "platform/VrDisplay.h"
#include "progress/Difficulty.h"
#include "progress/Keys.h"
#include "run/Countdown.h"
#include "run/RunCreature.h"
#include "run/RunExit.h"
#include "run/RunLoss.h"
#include "run/RunPause.h"
#include "run/RunStart.h"

namespace murk {
namespace {

constexpr const char* kSetUpScene = "VR Setup";
constexpr int kScaredFirstClips = 3;  // the first scared clip is one of entries 0 to 2

// The ten guide lists in the order of the exit places they belong to.
constexpr std::array<Deaf::GuideList Deaf::*, Deaf::kGuideLists> kGuideListFields = {
    &Deaf::exit1Guides, &Deaf::exit2Guides, &Deaf::exit3Guides, &Deaf::exit4Guides, &Deaf::exit5Guides,
    &Deaf::exit6Guides, &Deaf::exit7Guides, &Deaf::exit8Guides, &Deaf::exit9Guides, &Deaf::exit10Guides};

}  // namespace

Deaf::Deaf(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

Deaf::GuideList* Deaf::GuidesOf(std::size_t index) {
  return index < kGuideLists ? &(this->*kGuideListFields[index]) : nullptr;
}

const Deaf::GuideList* Deaf::GuidesOf(std::size_t index) const {
  return index < kGuideLists ? &(this->*kGuideListFields[index]) : nullptr;
}

std::string Deaf::GuideListOf(const engine::SceneObject& figure) const {
  for (std::size_t index = 0; index < kGuideLists; ++index)
    for (const auto& guide : *GuidesOf(index))
      if (guide.get() == &figure) return "exit" + std::to_string(index + 1) + "Guides";
  return "";
}

void Deaf::OnStart() {
  ApplyStoredTouchInput(*host_);
  isVRSetup = scene().name() == kSetUpScene;
  if (isVRSetup) return;
  ReadDifficulty();
  LockCursorUnlessAndroid(host_->app, engine().input());
  StartRoutine(EnemySpawnWait());
  StartRoutine(ExitSpawnWait());
  RaiseCounter(host_->prefs, keys::kTimesPlayed);
  StartRoutine(CheckSession());
}

// Anything but a timed difficulty, nothing stored and the free mode included, plays Medium.
void Deaf::ReadDifficulty() {
  const std::int32_t stored = host_->prefs.GetInt(keys::kDifficulty);
  if (IsTimedDifficulty(stored)) {
    difficulty = stored;
  } else {
    host_->portal.PortalNotify(kDifficultyWarning, warning);
    difficulty = 2;
  }
  timerTime = RulesFor(difficulty).deafCountdown;
}

// The checks of the normal mode in their order, the "Pause" input last as there; in set-up mode
// only the "Pause" input.
void Deaf::EveryFrame() {
  if (isVRSetup) {
    PauseWhenAsked(*this);
    return;
  }
  if (!ended) CountDown(*this, clock().frameTime());
  RedNearTheEnd(*this);
  if (timerTimeInt < 1 && !ended) {
    LoseToTimeOut(*this, *host_);
    HidePauseButton();
  }
  WatchCreature(*this, *host_, kScaredFirstClips, [this] { enemySeenWait = StartRoutine(EnemySeenWait()); });
  // Without its camera the sight ray starts from the body, so the exit can still be seen and reached.
  WatchExit(*this, cameraPos ? *cameraPos : object());
  PauseWhenAsked(*this);
}

void Deaf::Die(const std::string& deathMessage) {
  LoseRun(*this, *host_, deathMessage);
  HidePauseButton();
}

void Deaf::HidePauseButton() {
  if (pauseButton) pauseButton->SetActive(false);
}

void Deaf::ResumeOrPause() { TogglePause(*this, *host_); }

void Deaf::LoadScene(const std::string& sceneName) {
  host_->vr.SetEnabled(false);
  LeaveRunFor(engine(), sceneName);
}

void Deaf::Describe(engine::StateWriter& out) const {
  DescribeRun(*this, out);
  out.Field("exitSpawnpointIndex", exitSpawnpointIndex);
  out.Field("isVRSetup", isVRSetup);
}

}  // namespace murk
