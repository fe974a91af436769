#pragma once

#include <vector>

#include "engine/core/Tracked.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

// The creature variants: a visible body around the face at the object's origin, and a sound source.
std::vector<engine::Ref<engine::SceneObject>> BuildCreatureTemplates(engine::Scene& scene);
// The exit variants: a doorway on physics layer 9, found by the sight ray, with a calling sound source.
std::vector<engine::Ref<engine::SceneObject>> BuildExitTemplates(engine::Scene& scene);

}  // namespace murk
