/*
 * Ties one normal-mode run to the engine's life cycle. Start-up fixes the difficulty first,
 * because the waits, the play count and the gauge all depend on it. After that each frame runs the
 * shared steps in a fixed order: countdown, time-out, creature, exit, pause. `ended` closes the
 * countdown, the time-out and the creature watch, and free mode skips the first two.
 */
#include "run/Player.h"

#include "controls/FirstPersonController.h"
#include "controls/InputRouter.h"
#include "controls/MobileControlRig.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "run/Countdown.h"
#include "controls/Cursor.h"
#include "progress/Difficulty.h"
#include "run/RunCreature.h"
#include "run/RunExit.h"
#include "run/RunLoss.h"
#include "run/RunPause.h"
#include "run/RunStart.h"

namespace murk {
namespace {

constexpr int kScaredFirstClips = 4;  // the first scared clip is one of entries 0 to 3

// Timed difficulties take the maximum from their rules; any other keeps the one the gauge already
// has. WatchCreature fills the gauge by frame time, so the maximum counts in seconds.
float GaugeMaximumFor(int difficulty, float current) {
  return IsTimedDifficulty(difficulty) ? RulesFor(difficulty).seenWait : current;
}

}  // namespace

Player::Player(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

void Player::OnStart() {
  ApplyStoredTouchInput(*host_);
  ReadDifficulty();
  LockCursorUnlessAndroid(host_->app, engine().input());
  if (difficulty != kFreeMode) {
    StartRoutine(EnemySpawnWait());
    StartRoutine(ExitSpawnWait());
    RaiseCounter(host_->prefs, keys::kTimesPlayed);
  }
  StartRoutine(CheckSession());
  if (debugText) {
    debugText->text = "Platform: " + host_->app.platformName() + "\nTouch input: " +
                      (InputRouter::touchInputActive ? "True" : "False");
    debugText->object().SetActive(IsSet(host_->prefs, keys::kShowDebugText));
  }
  // A kept run control is a touch control, and a gauge with no eye to fill it means nothing.
  if (runButton) runButton->SetActive(OnScreenControlsWanted(*host_));
  if (difficulty == kFreeMode && detectionEyeBar) detectionEyeBar->object().SetActive(false);
}

// Only the field is set: a fallback to 2 is not written back to the prefs, so the stored value
// stays as it was.
void Player::ReadDifficulty() {
  const std::int32_t stored = host_->prefs.GetInt(keys::kDifficulty);
  if (stored == 0) {
    host_->portal.PortalNotify(kDifficultyWarning, warning);
    difficulty = 2;
    if (runButton) runButton->Destroy();
  } else if (IsTimedDifficulty(stored)) {
    difficulty = stored;
    if (runButton) runButton->Destroy();
  } else if (stored == kFreeMode) {
    if (thisController) thisController->m_RunSpeed = 5;
    // The comma puts both assignments under the one null test.
    if (timerText) timerText->text = "FREE MODE", timerText->fontSize = 35;
    if (detectionEye) detectionEye->object().Destroy();
    difficulty = kFreeMode;
  } else {
    host_->portal.PortalNotify(kDifficultyWarning, warning);
    difficulty = 2;
  }
}

// The checks in their order, but the "Pause" input last: a release in the frame in which the run
// ends must not pause over the fail or end screen.
void Player::EveryFrame() {
  if (!ended && difficulty != kFreeMode) CountDown(*this, clock().frameTime());
  RedNearTheEnd(*this);
  // Must follow CountDown: timerTimeInt starts at 0, so this test would already hold in the first
  // frame. Free mode never counts down here, hence the same guard again.
  if (timerTimeInt < 1 && !ended && difficulty != kFreeMode) LoseToTimeOut(*this, *host_);
  // WatchCreature calls this once per sighting, just before it sets enemySeen. The handle has to
  // be kept, since EndEncounter stops the wait through it.
  WatchCreature(*this, *host_, kScaredFirstClips, [this] {
    enemySeenWait = StartRoutine(EnemySeenWait());
    enemyBackstabWait.Stop();
    if (detectionEyeBar) detectionEyeBar->maxValue = GaugeMaximumFor(difficulty, detectionEyeBar->maxValue);
  });
  WatchExit(*this, object());
  PauseWhenAsked(*this);
}

void Player::ResumeOrPause() { TogglePause(*this, *host_); }

void Player::LoadScene(const std::string& sceneName) { LeaveRunFor(engine(), sceneName); }

void Player::Describe(engine::StateWriter& out) const { DescribeRun(*this, out); }

}  // namespace murk
