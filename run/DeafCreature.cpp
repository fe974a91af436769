/*
 * Runs the deaf mode's creature: a wait leads to Appear, which picks a phantom or a spawn point,
 * and a creature watched too long ends in Die.
 */
#include "engine/routine/Waits.h"
#include "progress/Difficulty.h"
#include "run/Deaf.h"
#include "run/RunCreature.h"

namespace murk {
namespace {
constexpr const char* kSeenNote = "You are dead, Not a big surprise...";
}

engine::Routine Deaf::EnemySpawnWait() { return AppearAfterAWait(*this, 3, 9); }

void Deaf::Appear(int outcome) {
  if (outcome >= 4 && outcome <= 6)
    SpawnPhantom(*this);
  else if (engine::SceneObject* point = GetClosestEnemy(enemySpawnPoints))
    SpawnEnemy(*point);
}

engine::Routine Deaf::EnemySeenWait() {
  if (detectionEye) detectionEye->picture = seen;
  co_await engine::GameSeconds(kDeafSeenWait);
  // The run may have ended during the wait.
  if (!ended) Die(kSeenNote);
}

}  // namespace murk
