#pragma once

#include <string>
#include <vector>

#include "engine/core/Tracked.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

struct Level;

// The deaf mode's guide figures, one list for each exit place of the level in its order: objects
// "Guide<exit>-<n>" under "Guides", standing on the floor at the level's guide places, each drawn as
// the figure "path_guide", with a trigger volume the body can walk into and a PathGuide told of `player`.
std::vector<std::vector<engine::Ref<engine::SceneObject>>> BuildGuideFigures(engine::Scene& scene, const Level& level,
                                                                             engine::SceneObject& player);
// The figure's drawn body, for an object whose origin is at the body's centre height above the floor.
void AddGuideFigureBody(engine::SceneObject& figure);
// The physics layer of the figures' trigger volumes: apart from the walls (which hide things) and the exit's.
inline constexpr int kGuideLayer = 10;

}  // namespace murk
