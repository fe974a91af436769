#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
class Scenery;
}  // namespace engine

namespace murk {

struct Level;

// The level made drawable: one object "LevelVisuals" whose scenery holds the maze's walls, floor and
// ceiling as chunks of a few cells, each with the ceiling lights that can reach it, and the dim air.
// `offset` moves it all, for a scene that puts the level elsewhere (the menu's backdrop). The
// chunks are made when the scenery is first drawn (engine::Scenery::MakeChunks).
void AddLevelVisuals(engine::Scene& scene, const Level& level, glm::vec3 offset = glm::vec3(0));
// The same scenery filled in without a scene.
void BuildLevelScenery(engine::Scenery& scenery, const Level& level, glm::vec3 offset = glm::vec3(0));

}  // namespace murk
