/*
 * Places the exit after a delay, lets it call at intervals, and scores the win when WatchExit
 * finds the player close enough. The first call uses one clip, kept in `tempCurrentClip`, and
 * later calls draw a different one.
 */
#include <algorithm>

#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "progress/Scoring.h"
#include "progress/Difficulty.h"
#include "run/Player.h"
#include "run/RunExit.h"
#include "run/RunStart.h"

namespace murk {
namespace {

constexpr double kExitDelay = 7;
constexpr double kCallBase = 11;

// The result points into `items`, so it is valid only while that list is unchanged; an empty list
// gives null.
template <class T>
const T* PickFrom(engine::Random& random, const std::vector<T>& items) {
  return items.empty() ? nullptr : &items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

}  // namespace

engine::Routine Player::ExitSpawnWait() {
  co_await engine::GameSeconds(kExitDelay);
  if (!PlaceExit(*this)) co_return;
  exitAudioSource = exit->GetInChildren<engine::AudioSource>();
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
  // Starting from the first clip forces at least one draw. With an empty list `anotherExists` is
  // false, so the null from PickFrom is never dereferenced.
  tempCurrentClip2 = tempCurrentClip;
  while (anotherExists && tempCurrentClip2 == tempCurrentClip) tempCurrentClip2 = *PickFrom(random(), exitSounds);
  if (exitAudioSource) {
    exitAudioSource->clip = tempCurrentClip2;
    exitAudioSource->Play();
  }
  // Each round starts the next. Draws are compared with the first clip, not the last one: after A,
  // the calls may run B, B, C.
  StartRoutine(SoundFade());
}

engine::Routine Player::CheckingView() { return ViewCheck(*this, *host_); }

void Player::SaveAndSendScore() {
  // This sets `ended`, so WatchExit cannot win twice and the time left that is scored stops
  // counting down.
  EndInWin(*this);
  if (exitAudioSource) exitAudioSource->Stop();
  ScoreWin(*this, *host_, kNormalScoring);
}

engine::Routine Player::CheckSession() { return SessionCheck(*this, *host_); }

}  // namespace murk
