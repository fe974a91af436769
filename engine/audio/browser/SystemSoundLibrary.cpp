#include "engine/audio/SystemSoundLibrary.h"

namespace engine {

// The browser's sound (Web Audio) writes nothing of its own.
void QuietSystemSoundLibrary() {}

}  // namespace engine
