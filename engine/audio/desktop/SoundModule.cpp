// What the sound module offers the executable (see engine/core/SharedModule.h).
#include "engine/audio/desktop/SoundModule.h"

extern "C" const engine::SoundModule murk_sound_module = {
    .header = engine::HeaderOf<engine::SoundModule>(),
    .openAudioOutput = &engine::OpenAudioOutput,
};
