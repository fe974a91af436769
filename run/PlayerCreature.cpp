/*
 * Takes the normal mode's creature from its wait through the draw of how it comes to the two
 * timers that can end the run. A creature behind the player starts the backstab timer, and seeing
 * it swaps that for the seen timer, which looking away stops.
 */
#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "progress/Difficulty.h"
#include "run/Player.h"
#include "run/RunCreature.h"
#include "run/RunLoss.h"

namespace murk {
namespace {
constexpr const char* kBackstabNote = "Always watch your back!";
}

// Ten equally wide outcomes: 1 to 3 strike from behind, 4 to 6 are phantoms, and 0 and 7 to 9 use
// the nearest spawn point.
engine::Routine Player::EnemySpawnWait() { return AppearAfterAWait(*this, 0, 9); }

void Player::Appear(int outcome) {
  if (outcome >= 1 && outcome <= 3) {
    SpawnEnemy(object());
    enemyBackstabWait = StartRoutine(EnemyBackstabWait());
  } else if (outcome >= 4 && outcome <= 6) {
    SpawnPhantom(*this);
  } else if (engine::SceneObject* point = GetClosestEnemy(enemySpawnPoints)) {
    SpawnEnemy(*point);
  }
}

void Player::SpawnEnemy(engine::SceneObject& point) { SpawnCreature(*this, point); }

engine::SceneObject* Player::GetClosestEnemy(const std::vector<engine::Ref<engine::SceneObject>>& points) const {
  return ClosestPoint(object().position(), points);
}

engine::Routine Player::EnemySeenWait() {
  if (detectionEye) detectionEye->picture = seen;
  if (!enemyBackstabWait.empty()) {
    enemyBackstabWait.Stop();
    if (hearWarning) hearWarning->SetActive(false);
  }
  co_await engine::GameSeconds(RulesFor(difficulty).seenWait);
  // The run may have been won or timed out during the wait, and a second ending must not follow.
  if (!ended) LoseRun(*this, *host_);
}

engine::Routine Player::EnemyBackstabWait() {
  if (hearWarning) hearWarning->SetActive(true);
  co_await engine::GameSeconds(RulesFor(difficulty).backstabWait);
  if (hearWarning) hearWarning->SetActive(false);
  if (!ended) LoseRun(*this, *host_, kBackstabNote);
}

}  // namespace murk
