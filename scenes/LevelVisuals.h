#pragma once

namespace engine {
class Scene;
class Scenery;
}  // namespace engine

namespace murk {

struct Level;

// The level made drawable: one object "LevelVisuals" whose scenery holds the maze's walls, floor and
// ceiling as chunks of a few cells, each with the ceiling lights that can reach it, and the dim air.
void AddLevelVisuals(engine::Scene& scene, const Level& level);
// The same scenery filled in without a scene.
void BuildLevelScenery(engine::Scenery& scenery, const Level& level);

}  // namespace murk
