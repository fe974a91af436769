// A sound module left over from a build before its table last changed; its entry is never reached.
#include "engine/audio/desktop/SoundModule.h"

extern "C" const engine::SoundModule murk_sound_module = {
    .header = {.version = engine::SoundModule::kVersion - 1, .size = sizeof(engine::SoundModule)},
    .openAudioOutput = nullptr,
};
