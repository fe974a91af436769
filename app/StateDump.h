#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace murk {

class LocalPortal;
class Prefs;
class VrDisplay;

// One JSON line: the scene's name, the game clock, the time scale, the cursor's lock and visibility,
// the frame count, whether the VR display is on, the head tracker's pose and the frame it was sampled in, the calls made to the scriptable portal (when it is the one in use) and every object of the scene with
// its name, path, active flag, world position and the displayable state of its parts, and, given the
// store, every setting of the "More settings" page as it applies now.
std::string DumpState(engine::Engine& engine, const LocalPortal* portal, VrDisplay& vr, const Prefs* prefs = nullptr);

}  // namespace murk
