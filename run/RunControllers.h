#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "run/Deaf.h"
#include "run/Player.h"
#include "run/RunController.h"

namespace murk {

// Run controllers of these classes, found in a scene and handed on as their own class, so the code
// that reaches into one is written once over the RunController concept.
template <RunController... Runs>
class RunControllerKinds {
 public:
  // The scene's controller: of the first class any object has, the first such object's.
  static engine::Behaviour* Find(const engine::Scene& scene) {
    engine::Behaviour* found = nullptr;
    ((found = FirstOfKind<Runs>(scene)) || ...);
    return found;
  }

  // Calls `visit` with `controller` as its own class; false when it is of none of them.
  template <class Visitor>
  static bool Visit(engine::Behaviour& controller, Visitor&& visit) {
    return (VisitAs<Runs>(controller, visit) || ...);
  }

 private:
  template <class Run>
  static Run* FirstOfKind(const engine::Scene& scene) {
    Run* found = nullptr;
    scene.ForEachObject([&](engine::SceneObject& object) {
      if (!found) found = object.Get<Run>();
    });
    return found;
  }

  template <class Run, class Visitor>
  static bool VisitAs(engine::Behaviour& controller, Visitor& visit) {
    auto* run = dynamic_cast<Run*>(&controller);
    if (run) visit(*run);
    return run != nullptr;
  }
};

// The game's: the normal mode's and the deaf mode's.
using GameRunControllers = RunControllerKinds<Player, Deaf>;

// The scene's run controller, or none.
inline engine::Behaviour* FindRunController(const engine::Scene& scene) { return GameRunControllers::Find(scene); }

// Calls `visit` with the scene's run controller as its own class; false when the scene has none.
template <class Visit>
bool VisitRunController(const engine::Scene& scene, Visit&& visit) {
  engine::Behaviour* controller = FindRunController(scene);
  return controller && GameRunControllers::Visit(*controller, visit);
}

}  // namespace murk
