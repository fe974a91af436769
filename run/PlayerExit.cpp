#include <algorithm>

#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Scoring.h"
#include "progress/TrophyAwards.h"
#include "run/Cursor.h"
#include "run/Difficulty.h"
#include "run/Player.h"

namespace murk {
namespace {

constexpr double kExitDelay = 7;
constexpr double kCallBase = 11;
constexpr double kViewCheckSeconds = 30;
constexpr double kSessionCheckDelay = 4;

template <class T>
const T* PickFrom(engine::Random& random, const std::vector<T>& items) {
  return items.empty() ? nullptr : &items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

}  // namespace

engine::Routine Player::ExitSpawnWait() {
  co_await engine::GameSeconds(kExitDelay);
  const auto* chosenExit = PickFrom(random(), exits);
  const auto* chosenPoint = PickFrom(random(), exitSpawnPoints);
  if (!chosenExit || !*chosenExit || !chosenPoint || !*chosenPoint) {
    log().Error("run: the scene gives no exit or no exit spawn point");
    co_return;
  }
  exitSpawn = *chosenPoint;
  engine::SceneObject& placed = scene().Instantiate(**chosenExit, exitSpawn->position(), exitSpawn->rotation());
  exit = placed;
  exitRenderer = placed.GetInChildren<engine::VisibleBody>();
  exitAudioSource = placed.GetInChildren<engine::AudioSource>();
  if (const auto* clip = PickFrom(random(), exitSounds)) tempCurrentClip = *clip;
  if (exitAudioSource) {
    exitAudioSource->clip = tempCurrentClip;
    exitAudioSource->Play();
  }
  StartRoutine(SoundFade());
}

engine::Routine Player::SoundFade() {
  co_await engine::GameSeconds(kCallBase);
  co_await engine::GameSeconds(RulesFor(difficulty).exitCallExtra);
  // Draw until the clip differs from the first one. A scene whose clips are all the same would make
  // that draw endless; it keeps the first clip instead.
  const bool anotherExists =
      std::any_of(exitSounds.begin(), exitSounds.end(), [&](const engine::Clip& clip) { return clip != tempCurrentClip; });
  tempCurrentClip2 = tempCurrentClip;
  while (anotherExists && tempCurrentClip2 == tempCurrentClip) tempCurrentClip2 = *PickFrom(random(), exitSounds);
  if (exitAudioSource) {
    exitAudioSource->clip = tempCurrentClip2;
    exitAudioSource->Play();
  }
  StartRoutine(SoundFade());
}

engine::Routine Player::CheckingView() {
  checkingView = true;
  co_await engine::GameSeconds(kViewCheckSeconds);
  if (!IsSet(host_->prefs, trophies::kCheckingView.flag))
    UnlockOrDefer(*host_, trophies::kCheckingView, connected, warning);
}

void Player::SaveAndSendScore() {
  if (thisController) thisController->SetEnabled(false);
  ended = true;
  if (endAnimation) endAnimation->SetTrigger("End");
  FreeCursor(engine().input());
  if (exitAudioSource) exitAudioSource->Stop();
  if (IsTimedDifficulty(difficulty))
    scoreButPleaseDontHack = ScoreFor(timerTime, kNormalScoring.factors[static_cast<std::size_t>(difficulty - 1)]);
  if (scoreText) scoreText->text = "Score: " + std::to_string(scoreButPleaseDontHack);
  StoreAndSubmitScore(*host_, kNormalScoring, scoreButPleaseDontHack, timerTime, warning);
}

engine::Routine Player::CheckSession() {
  co_await engine::GameSeconds(kSessionCheckDelay);
  // The answer may come after the run's scene is gone; it then has no run to tell.
  engine::Ref<Player> self(this);
  Host& host = *host_;
  host.portal.PortalCheckSession([self, &host](PortalAnswer answer) {
    host.app.Log(answer ? "Connected" : "Not Connected");
    if (Player* player = self.get()) player->connected = answer.has_value();
  });
}

}  // namespace murk
