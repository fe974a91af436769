#pragma once

#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/assets/Clip.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Scene.h"
#include "run/CreatureFigures.h"
#include "scenes/SceneKit.h"
#include "scenes/level/Level.h"
#include "run/RunController.h"

namespace murk {

// The creature variants, one a figure: a visible body and a sound source.
std::vector<engine::Ref<engine::SceneObject>> BuildCreatureTemplates(engine::Scene& scene);
// The exit variants: a doorway on physics layer 9, found by the sight ray, with a calling sound source.
std::vector<engine::Ref<engine::SceneObject>> BuildExitTemplates(engine::Scene& scene);

// The creature drifts from side to side while it closes in.
engine::Curve CreatureDrift();
// The game's sounds stem1 to stem<count>.
std::vector<engine::Clip> NumberedClips(const std::string& stem, int count);
// What either run controller is given of the creature and the exit: the templates, the creature's
// drift, and the run's places under "Places", "EnemySpawn<n>" and "ExitSpawn<n>" in the level's order.
template <RunController Run>
void GiveRunTemplatesAndPlaces(engine::Scene& scene, Run& run, const Level& level) {
  run.enemyMovement = CreatureDrift();
  run.enemies = BuildCreatureTemplates(scene);
  run.exits = BuildExitTemplates(scene);
  engine::SceneObject& places = scene.Create("Places");
  for (std::size_t i = 0; i < level.creatureSpawns.size(); ++i)
    run.enemySpawnPoints.push_back(AddPlace(scene, places, "EnemySpawn" + std::to_string(i + 1), level.creatureSpawns[i]));
  for (const ExitPlace& exit : level.exits)
    run.exitSpawnPoints.push_back(AddPlace(scene, places, "ExitSpawn" + std::to_string(exit.number), exit.placement));
}

// The clips both run controllers take from the scene: the creature's scares, the deaths, the gasps.
template <RunController Run>
void GiveRunClips(Run& run) {
  run.scarySounds = NumberedClips("scary", 3);
  run.deathSounds = NumberedClips("death", 2);
  run.scaredSounds = NumberedClips("scared", 5);
}

}  // namespace murk
