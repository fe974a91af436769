#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace murk {

class LocalPortal;

// One JSON line: the scene's name, the game clock, the time scale, the cursor's lock and visibility,
// whether the VR display is on, the calls made to the scriptable portal (when it is the one in use) and every object of the scene with
// its name, path, active flag, world position and the displayable state of its parts.
std::string DumpState(engine::Engine& engine, const LocalPortal* portal, bool vrEnabled);

}  // namespace murk
