#include <limits>

#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "run/Cursor.h"
#include "run/Difficulty.h"
#include "run/Player.h"

namespace murk {
namespace {
constexpr const char* kBackstabNote = "Always watch your back!";
}

engine::Routine Player::EnemySpawnWait() {
  co_await engine::GameSeconds(random().Range(15, 45));
  if (ended) co_return;
  Appear(random().Range(0, 10));
}

void Player::Appear(int outcome) {
  if (outcome >= 1 && outcome <= 3) {
    SpawnEnemy(object());
    enemyBackstabWait = StartRoutine(EnemyBackstabWait());
  } else if (outcome >= 4 && outcome <= 6) {
    SpawnEnemy(object());
    if (tempRenderer) scene().Destroy(*tempRenderer);
    StartRoutine(EnemySpawnWait());
  } else if (engine::SceneObject* point = GetClosestEnemy(enemySpawnPoints)) {
    SpawnEnemy(*point);
  }
}

void Player::SpawnEnemy(engine::SceneObject& point) {
  if (enemies.empty()) return;
  const auto& chosen = enemies[static_cast<std::size_t>(random().Range(0, static_cast<int>(enemies.size())))];
  if (!chosen) return;
  engine::SceneObject& creature = scene().Instantiate(*chosen, point.position(), point.rotation());
  temp = creature;
  if (&point == &object())
    creature.MoveInOwnFrame(static_cast<float>(random().Range(-1, 1)), 0.6f, -0.35f);
  else
    creature.MoveInOwnFrame(0, 0.6f, 0);
  tempRenderer = creature.GetInChildren<engine::VisibleBody>();
  enemyAudioSource = creature.GetInChildren<engine::AudioSource>();
  if (enemyAudioSource && !scarySounds.empty()) enemyAudioSource->PlayOneShot(random().Pick<engine::Clip>(scarySounds));
}

engine::SceneObject* Player::GetClosestEnemy(const std::vector<engine::Ref<engine::SceneObject>>& points) const {
  engine::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const glm::vec3 here = object().position();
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

engine::Routine Player::EnemySeenWait() {
  if (detectionEye) detectionEye->picture = seen;
  if (!enemyBackstabWait.empty()) {
    enemyBackstabWait.Stop();
    if (hearWarning) hearWarning->SetActive(false);
  }
  co_await engine::GameSeconds(RulesFor(difficulty).seenWait);
  if (ended) co_return;
  if (thisController) thisController->SetEnabled(false);
  if (failPanel) failPanel->SetActive(true);
  FreeCursorUnlessAndroid(host_->app, engine().input());
  if (temp) temp->Destroy();
  if (thisAudioSource && !deathSounds.empty()) thisAudioSource->PlayOneShot(random().Pick<engine::Clip>(deathSounds));
  ended = true;
}

engine::Routine Player::EnemyBackstabWait() {
  if (hearWarning) hearWarning->SetActive(true);
  co_await engine::GameSeconds(RulesFor(difficulty).backstabWait);
  if (hearWarning) hearWarning->SetActive(false);
  if (ended) co_return;
  if (thisController) thisController->SetEnabled(false);
  if (failPanel) failPanel->SetActive(true);
  if (temp) temp->Destroy();
  if (deathNote) deathNote->text = kBackstabNote;
  FreeCursorUnlessAndroid(host_->app, engine().input());
  if (thisAudioSource && !deathSounds.empty()) thisAudioSource->PlayOneShot(random().Pick<engine::Clip>(deathSounds));
  ended = true;
}

}  // namespace murk
