#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace murk {

class LocalPortal;

// One JSON line: the scene's name, the game clock, the time scale, the cursor's lock and visibility,
// the calls made to the scriptable portal (when it is the one in use) and every object of the scene with
// its name, path, active flag, world position and the displayable state of its parts.
std::string DumpState(engine::Engine& engine, const LocalPortal* portal);

}  // namespace murk
