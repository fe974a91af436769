#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace murk {

// One JSON line: the scene's name, the game clock, the time scale and every object of the scene with
// its name, path, active flag, world position and the displayable state of its parts.
std::string DumpState(engine::Engine& engine);

}  // namespace murk
