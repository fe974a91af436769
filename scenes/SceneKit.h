#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class Label;
class Scene;
}  // namespace engine

namespace murk {

struct Level;
struct Placement;

// What every scene builder puts together its scene with.

// The level's walls, floor and ceiling as static bodies, moved by `offset`, with the visibility pass.
void AddMazeGeometry(engine::Scene& scene, const Level& level, glm::vec3 offset = glm::vec3(0));
// A named place of a run (a spawn point), on the level's placement at the height of the body's centre.
engine::Ref<engine::SceneObject> AddPlace(engine::Scene& scene, engine::SceneObject& group, const std::string& name,
                                          const Placement& placement);

// Anchors `object` at one point of its parent, `offset` from it, `size` large.
void Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// A plain label and a plain labelled button; the caller styles and places them.
engine::Label& AddLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                        int fontSize = 24);
engine::Button& AddButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                          std::function<void()> onClick);

}  // namespace murk
