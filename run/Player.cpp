#include "run/Player.h"

#include <cmath>

#include "controls/FirstPersonController.h"
#include "controls/InputRouter.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "progress/TrophyAwards.h"
#include "run/Countdown.h"
#include "run/Cursor.h"
#include "run/Difficulty.h"

namespace murk {
namespace {

constexpr const char* kDifficultyWarning =
    "There was a problem loading the difficulty settings; It's set to Medium by default...";
constexpr const char* kTimeOutNote = "You have been drowned in your nightmares";
constexpr float kExitSightRange = 20;
constexpr float kSightRayLength = 100;
constexpr engine::LayerMask kExitLayerMask = engine::LayerBit(9);
constexpr float kViewRingInner = 2;
constexpr float kViewRingOuter = 5;
constexpr float kReachDistance = 1.25f;

float GaugeMaximumFor(int difficulty, float current) {
  return IsTimedDifficulty(difficulty) ? RulesFor(difficulty).seenWait : current;
}

}  // namespace

Player::Player(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

engine::Input& Player::input() const { return engine().input(); }

void Player::OnStart() {
  if (host_->app.platform() == PlatformKind::Web && host_->prefs.HasKey(keys::kTouchInput))
    InputRouter::touchInputActive = host_->prefs.GetInt(keys::kTouchInput) == 1;
  ReadDifficulty();
  LockCursorUnlessAndroid(host_->app, input());
  if (difficulty != kFreeMode) {
    StartRoutine(EnemySpawnWait());
    StartRoutine(ExitSpawnWait());
    RaiseCounter(host_->prefs, keys::kTimesPlayed);
  }
  StartRoutine(CheckSession());
  if (debugText)
    debugText->text = "Platform: " + host_->app.platformName() + "\nTouch input: " +
                      (InputRouter::touchInputActive ? "True" : "False");
}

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
    if (timerText) timerText->text = "FREE MODE", timerText->fontSize = 35;
    if (detectionEye) detectionEye->object().Destroy();
    difficulty = kFreeMode;
  } else {
    host_->portal.PortalNotify(kDifficultyWarning, warning);
    difficulty = 2;
  }
}

void Player::EveryFrame() {
  if (input().GetButtonUp("Pause") && !paused && !ended) {
    ResumeOrPause();
    if (PausePanel) PausePanel->SetActive(true);
  }
  CountDown();
  if (timerTime < 30 && timerText) timerText->color = {1, 0, 0, 1};
  if (timerTimeInt < 1 && !ended && difficulty != kFreeMode) LoseToTimeOut();
  WatchCreature();
  WatchExit();
}

void Player::CountDown() {
  if (ended || difficulty == kFreeMode) return;
  timerTime -= clock().frameTime();
  timerTimeInt = static_cast<std::int32_t>(std::floor(timerTime));
  if (timerText) timerText->text = FormatCountdown(timerTimeInt);
}

void Player::LoseToTimeOut() {
  timerTime = 0;
  if (thisController) thisController->SetEnabled(false);
  if (deathNote) deathNote->text = kTimeOutNote;
  CountCountdownLoss(*host_, connected, warning);
  if (failPanel) failPanel->SetActive(true);
  FreeCursorUnlessAndroid(host_->app, input());
  if (temp) temp->Destroy();
  if (thisAudioSource && !deathSounds.empty()) thisAudioSource->PlayOneShot(random().Pick<engine::Clip>(deathSounds));
  ended = true;
}

void Player::WatchCreature() {
  if (!temp || !tempRenderer || ended) return;
  const bool inView = tempRenderer->visible();
  if (inView && !enemySeen) {
    enemySeenWait = StartRoutine(EnemySeenWait());
    enemyBackstabWait.Stop();
    if (detectionEyeBar) detectionEyeBar->maxValue = GaugeMaximumFor(difficulty, detectionEyeBar->maxValue);
    enemySeen = true;
  }
  if (inView && enemySeen) {
    const float frameTime = clock().frameTime();
    if (detectionEyeBar) detectionEyeBar->value += frameTime;
    temp->SetRotation(object().rotation());
    const float sideways = enemyMovement.Evaluate(static_cast<float>(clock().gameClock()));
    temp->MoveInOwnFrame(sideways * frameTime, 0, -2 * frameTime);
  }
  if (!inView && enemySeen) EndEncounter();
}

void Player::EndEncounter() {
  enemySeenWait.Stop();
  object().Send("RUN");
  if (thisAudioSource && scaredSounds.size() >= 5) {
    thisAudioSource->PlayOneShot(scaredSounds[static_cast<std::size_t>(random().Range(0, 4))]);
    thisAudioSource->PlayOneShot(scaredSounds[4]);
  }
  if (detectionEye) detectionEye->picture = unseenLol;
  scene().Destroy(*tempRenderer);
  if (detectionEyeBar) detectionEyeBar->value = 0;
  CountSurvivedEncounter(*host_, connected, warning);
  StartRoutine(EnemySpawnWait());
  enemySeen = false;
}

float Player::DistanceToExit() const { return glm::distance(object().position(), exitSpawn->position()); }

bool Player::ExitInSight() const {
  const auto* physics = scene().findSystem<engine::PhysicsWorld>();
  return physics && physics->RayCast(object().position(), object().forward(), kSightRayLength, kExitLayerMask);
}

void Player::WatchExit() {
  if (exit && exitSpawn && DistanceToExit() < kExitSightRange && exitRenderer && ExitInSight() && !exitSeen) {
    if (detectionEye) detectionEye->picture = seen;
    if (endEye) endEye->SetActive(true);
    exitSeen = true;
  }
  if (exitRenderer && !ExitInSight() && exitSeen) {
    if (detectionEye) detectionEye->picture = unseenLol;
    if (endEye) endEye->SetActive(false);
    exitSeen = false;
  }
  if (!exit || !exitSpawn) return;
  const float distance = DistanceToExit();
  if (distance < kViewRingOuter && distance > kViewRingInner && !checkingView)
    checkingViewIE = StartRoutine(CheckingView());
  if ((distance > kViewRingOuter || distance < kViewRingInner) && checkingView) {
    checkingViewIE.Stop();
    checkingView = false;
  }
  if (DistanceToExit() < kReachDistance && !ended) SaveAndSendScore();
}

void Player::ResumeOrPause() {
  engine::Clock& gameClock = engine().clock();
  if (paused) {
    if (thisController) thisController->SetEnabled(true);
    LockCursorUnlessAndroid(host_->app, input());
    gameClock.SetTimeScale(1);
    paused = false;
  } else {
    if (thisController) thisController->SetEnabled(false);
    gameClock.SetTimeScale(0);
    FreeCursorUnlessAndroid(host_->app, input());
    paused = true;
  }
}

void Player::LoadScene(const std::string& sceneName) {
  engine().clock().SetTimeScale(1);
  engine().scenes().RequestLoad(sceneName);
}

void Player::Describe(engine::StateWriter& out) const {
  out.Field("timerTime", timerTime);
  out.Field("difficulty", difficulty);
  out.Field("ended", ended);
  out.Field("paused", paused);
  out.Field("enemySeen", enemySeen);
  out.Field("exitSeen", exitSeen);
  out.Field("checkingView", checkingView);
  out.Field("connected", connected);
  out.Field("scoreButPleaseDontHack", scoreButPleaseDontHack);
  out.Field("temp", static_cast<bool>(temp));
  out.Field("tempRenderer", static_cast<bool>(tempRenderer));
  out.Field("exit", static_cast<bool>(exit));
}

}  // namespace murk
