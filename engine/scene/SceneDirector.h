#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"

namespace engine {

class EngineState;

// Scenes registered by name, loaded one at a time in place of the current one.
// A load asked for during a frame takes effect when that frame has ended; one asked for between frames,
// at once. Asking for a name that is not registered logs an engine error and changes nothing.
class SceneDirector {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneDirector(EngineState& engine) : engine_(engine) {}

  void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const { return builders_.find(std::string(name)) != builders_.end(); }
  bool RequestLoad(std::string_view name);
  void ApplyPendingLoad();
  void Unload() { active_.reset(); }
  // Told each scene's name as it is about to be built (the old one gone), before the builder draws
  // anything: where a replay notes or puts back the clock and the random source.
  void SetBuildWatcher(std::function<void(const std::string&)> watcher) { buildWatcher_ = std::move(watcher); }

  Scene* active() const { return active_.get(); }
  std::string activeName() const { return active_ ? active_->name() : std::string(); }

 private:
  void LoadNow(const std::string& name);

  EngineState& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::optional<std::string> pending_;
  std::function<void(const std::string&)> buildWatcher_;
};

}  // namespace engine
