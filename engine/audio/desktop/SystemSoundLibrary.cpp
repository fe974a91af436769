/*
 * Installs an empty function as ALSA's error handler, so its messages are dropped unprinted.
 */
#include "engine/audio/SystemSoundLibrary.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSystemSoundLibrary() { snd_lib_error_set_handler(SayNothing); }

}  // namespace engine
