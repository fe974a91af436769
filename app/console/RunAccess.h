#pragma once

#include <functional>
#include <optional>

#include "controls/FirstPersonController.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"

namespace murk {

// What the console's run commands reach of a run controller, whichever the scene has (they share
// these fields by name, not by a base class).
struct RunAccess {
  engine::Behaviour& controller;
  float& timerTime;
  const bool& ended;
  const engine::Ref<engine::SceneObject>& temp;
  const engine::Ref<engine::VisibleBody>& tempRenderer;
  const engine::Ref<engine::SceneObject>& exit;
  const engine::Ref<engine::SceneObject>& exitSpawn;
  const engine::Ref<engine::SceneObject>& failPanel;  // shown by every loss
  const std::int32_t& score;
  FirstPersonController* body;               // on the controller's object, if any
  std::function<void(int outcome)> appear;   // the creature's draw, by its outcome
  bool strikesFromBehind;                    // the mode has a creature behind the player
};

template <class Run>
RunAccess AccessTo(Run& run) {
  return {run, run.timerTime, run.ended, run.temp, run.tempRenderer, run.exit, run.exitSpawn,
          run.failPanel, run.scoreButPleaseDontHack,
          run.object().template Get<FirstPersonController>(), [&run](int outcome) { run.Appear(outcome); },
          requires { run.EnemyBackstabWait(); }};
}

// The run controller of `scene`, or none.
std::optional<RunAccess> FindRunController(engine::Scene& scene);

}  // namespace murk
