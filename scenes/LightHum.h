#pragma once

#include "scenes/level/Level.h"

namespace engine {
class Scene;
}

namespace murk {

// Every light of the level hums, a flickering one with a failing buzz. A hum carries only a few
// steps from its light, so of the maze's many lights just the nearest few take a voice.
void AddLightHum(engine::Scene& scene, const Level& level);

}  // namespace murk
