#pragma once

namespace engine {

// Keeps the system's own sound library (ALSA on the desktop; none in the browser) from writing lines
// of its own to the standard error. Call before OpenAL is first used.
void QuietSystemSoundLibrary();

}  // namespace engine
