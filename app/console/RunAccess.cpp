/*
 * Finds the run controller in a scene, whichever of the known types it has, and wraps it in a
 * RunAccess; the result is empty when no object holds one.
 */
#include "app/console/RunAccess.h"

#include "run/Deaf.h"
#include "run/Player.h"

namespace murk {
namespace {

template <class Run>
Run* FindPart(engine::Scene& scene) {
  // The first match in the scene's walk wins; later objects are visited but not asked.
  Run* found = nullptr;
  scene.ForEachObject([&](engine::SceneObject& object) {
    if (!found) found = object.Get<Run>();
  });
  return found;
}

template <class Run>
bool TryAccess(engine::Scene& scene, std::optional<RunAccess>& access) {
  if (Run* run = FindPart<Run>(scene)) access.emplace(AccessTo(*run));
  return access.has_value();
}

// Each run controller the game has, tried in turn.
template <class... Runs>
std::optional<RunAccess> FirstOf(engine::Scene& scene) {
  // The fold stops at the first success, so a Player is taken before a Deaf.
  std::optional<RunAccess> access;
  (TryAccess<Runs>(scene, access) || ...);
  return access;
}

}  // namespace

std::optional<RunAccess> FindRunController(engine::Scene& scene) { return FirstOf<Player, Deaf>(scene); }

}  // namespace murk
