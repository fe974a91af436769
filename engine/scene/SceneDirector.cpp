/*
 * Swaps the active scene: RequestLoad checks the name, then either keeps it for ApplyPendingLoad
 * or goes straight to LoadNow, which can therefore look the builder up unchecked.
 */
#include "engine/scene/SceneDirector.h"

#include "engine/scene/EngineState.h"

namespace engine {

bool SceneDirector::RequestLoad(std::string_view name) {
  if (!Has(name)) {
    engine_.log().Error("engine: there is no scene named \"" + std::string(name) + "\"");
    return false;
  }
  // A later request in the same frame replaces the earlier one.
  if (engine_.inFrame())
    pending_ = std::string(name);
  else
    LoadNow(std::string(name));
  return true;
}

void SceneDirector::ApplyPendingLoad() {
  if (!pending_) return;
  const std::string name = std::move(*pending_);
  pending_.reset();
  LoadNow(name);
}

void SceneDirector::LoadNow(const std::string& name) {
  active_.reset();  // the old scene ends before the new one is built
  if (buildWatcher_) buildWatcher_(name);
  active_ = std::make_unique<Scene>(engine_, name);
  builders_.find(name)->second(*active_);
  active_->Awaken();
}

}  // namespace engine
