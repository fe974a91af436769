#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "run/RunController.h"
#include "support/GameHarness.h"

namespace murk::testing {

// A headless game with a run scene loaded after the given console lines (store settings, portal
// mode), for either run controller: `Controller` is the one the scene's "Player" object carries.
// The intro counts as played, so the run starts in the first frame.
template <RunController Controller>
class RunScene {
 public:
  RunScene(const std::string& sceneName, const std::vector<std::string>& before = {},
           std::vector<std::string> arguments = {})
      : harness(std::move(arguments)) {
    harness.Run("prefs set Intro 1 int");
    harness.Run(before);
    harness.RunLine("scene " + sceneName);
  }

  engine::Scene& scene() { return *harness.game().engine().scenes().active(); }
  Controller& player() { return *object("Player").template Get<Controller>(); }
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
