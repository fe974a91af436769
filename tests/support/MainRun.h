#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "run/Player.h"
#include "support/GameHarness.h"

namespace murk::testing {

// A headless game with "Main" loaded after the given console lines (store settings, portal mode).
// The intro counts as played, so the run starts in the first frame.
class MainRun {
 public:
  explicit MainRun(const std::vector<std::string>& before = {}, std::vector<std::string> arguments = {})
      : harness(std::move(arguments)) {
    harness.Run("prefs set Intro 1 int");
    harness.Run(before);
    harness.Run("scene Main");
  }

  engine::Scene& scene() { return *harness.game().engine().scenes().active(); }
  Player& player() { return *scene().Find("Player")->Get<Player>(); }
  engine::SceneObject& object(const std::string& path) {
    engine::SceneObject* found = scene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  void Frames(int count) { harness.game().StepFrames(count); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  Prefs& prefs() { return harness.game().prefs(); }

  GameHarness harness;
};

}  // namespace murk::testing
