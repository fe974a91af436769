#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace murk {

class LocalPortal;
class Prefs;

// One JSON line: the scene's name, the game clock, the time scale, the cursor's lock and visibility,
// whether the VR display is on, the calls made to the scriptable portal (when it is the one in use) and every object of the scene with
// its name, path, active flag, world position and the displayable state of its parts, and, given the
// store, every setting of the "More settings" page as it applies now.
std::string DumpState(engine::Engine& engine, const LocalPortal* portal, bool vrEnabled, const Prefs* prefs = nullptr);

}  // namespace murk
