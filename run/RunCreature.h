#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "controls/SoundCaption.h"
#include "engine/Engine.h"
#include "engine/anim/Curve.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "platform/Host.h"
#include "progress/TrophyAwards.h"
#include "run/RunLoss.h"
#include "run/RunController.h"

// The creature's steps both run controllers share (see run/RunLoss.h).
namespace murk {

// The nearest of `points` to `here`, or none for an empty list; of equally near points the later wins.
inline engine::SceneObject* ClosestPoint(glm::vec3 here, const std::vector<engine::Ref<engine::SceneObject>>& points) {
  engine::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& point : points) {
    if (!point) continue;
    const glm::vec3 offset = point->position() - here;
    const float distance = glm::dot(offset, offset);
    if (distance <= bestDistance) {
      best = point.get();
      bestDistance = distance;
    }
  }
  return best;
}

// The wait before each appearance, 15 to 44 whole seconds of game time at every difficulty; then,
// unless the run has ended, the controller's own draw of how the creature comes: a whole number from
// `first` to `last`, handed to its Appear.
template <RunController Run>
engine::Routine AppearAfterAWait(Run& run, int first, int last) {
  engine::Random& random = run.scene().engine().random();
  co_await engine::GameSeconds(random.Range(15, 45));
  if (run.ended) co_return;
  run.Appear(random.Range(first, last + 1));
}

// One creature of a random template at `point`: given the controller's own object, it stands just
// behind and above the player, centred or one unit to the left; else on the point, raised. The
// creature before it is forgotten, not destroyed. Its scary sound comes from where it stands.
template <RunController Run>
void SpawnCreature(Run& run, engine::SceneObject& point) {
  if (run.enemies.empty()) return;
  engine::Random& random = run.scene().engine().random();
  const auto& chosen = random.Pick<engine::Ref<engine::SceneObject>>(run.enemies);
  if (!chosen) return;
  engine::SceneObject& creature = run.scene().Instantiate(*chosen, point.position(), point.rotation());
  run.temp = creature;
  if (&point == &run.object())
    creature.MoveInOwnFrame(static_cast<float>(random.Range(-1, 1)), 0.6f, -0.35f);
  else
    creature.MoveInOwnFrame(0, 0.6f, 0);
  run.tempRenderer = creature.GetInChildren<engine::VisibleBody>();
  run.enemyAudioSource = creature.GetInChildren<engine::AudioSource>();
  if (auto* caption = creature.GetInChildren<SoundCaption>())
    caption->what = &point == &run.object() ? CaptionKind::StrikeWarning : CaptionKind::CreatureScare;
  PlayRandomOneShot(run.enemyAudioSource, run.scarySounds, random);
}

// A phantom: a creature right behind the player whose body goes at once, so only its sound is
// left; the next wait starts.
template <RunController Run>
void SpawnPhantom(Run& run) {
  SpawnCreature(run, run.object());
  if (run.temp)
    if (auto* caption = run.temp->template GetInChildren<SoundCaption>()) caption->what = CaptionKind::Phantom;
  if (run.tempRenderer) run.scene().Destroy(*run.tempRenderer);
  run.StartRoutine(run.EnemySpawnWait());
}

// A creature's caption names what it is doing: once in view it strikes from behind no more, and once
// its body has vanished its sound's tail tells of nothing.
inline void RetagSeenCreature(engine::SceneObject& creature) {
  if (auto* caption = creature.GetInChildren<SoundCaption>(); caption && caption->what == CaptionKind::StrikeWarning)
    caption->what = CaptionKind::CreatureScare;
}
inline void SilenceCreatureCaption(engine::SceneObject& creature) {
  if (auto* caption = creature.GetInChildren<SoundCaption>()) caption->SetEnabled(false);
}

// The creature is looked away from in time: the wait that would strike stops, the player gets the
// burst, two scared sounds overlap (the first drawn from the list's first `firstScaredClips`
// entries, then entry 4), the body vanishes, the gauge empties, the sighting counts and the next
// wait starts.
template <RunController Run>
void EndEncounter(Run& run, Host& host, int firstScaredClips) {
  run.enemySeenWait.Stop();
  run.object().Send("RUN");
  if (run.thisAudioSource && run.scaredSounds.size() >= 5) {
    const int first = run.scene().engine().random().Range(0, firstScaredClips);
    run.thisAudioSource->PlayOneShot(run.scaredSounds[static_cast<std::size_t>(first)]);
    run.thisAudioSource->PlayOneShot(run.scaredSounds[4]);
  }
  if (run.detectionEye) run.detectionEye->picture = run.unseenLol;
  run.scene().Destroy(*run.tempRenderer);
  if (run.temp) SilenceCreatureCaption(*run.temp);
  if (run.detectionEyeBar) run.detectionEyeBar->value = 0;
  CountSurvivedEncounter(host, run.connected, run.warning);
  run.StartRoutine(run.EnemySpawnWait());
  run.enemySeen = false;
}

// The frame step's watch over a creature with a body, while the run goes on: it comes into view
// (`cameIntoView` does the controller's own steps, then it counts as seen), it is watched (the gauge
// fills, it turns to the player's orientation and closes in at 2 units a second, drifting sideways
// by `enemyMovement`), or it leaves the view (EndEncounter).
template <RunController Run, class CameIntoView>
void WatchCreature(Run& run, Host& host, int firstScaredClips, CameIntoView cameIntoView) {
  if (!run.temp || !run.tempRenderer || run.ended) return;
  const bool inView = run.tempRenderer->visible();
  if (inView && !run.enemySeen) {
    cameIntoView();
    RetagSeenCreature(*run.temp);
    run.enemySeen = true;
  }
  if (inView && run.enemySeen) {
    const engine::Clock& clock = run.scene().engine().clock();
    const float frameTime = clock.frameTime();
    if (run.detectionEyeBar) run.detectionEyeBar->value += frameTime;
    run.temp->SetRotation(run.object().rotation());
    const float sideways = run.enemyMovement.Evaluate(static_cast<float>(clock.gameClock()));
    run.temp->MoveInOwnFrame(sideways * frameTime, 0, -2 * frameTime);
  }
  if (!inView && run.enemySeen) EndEncounter(run, host, firstScaredClips);
}

}  // namespace murk
