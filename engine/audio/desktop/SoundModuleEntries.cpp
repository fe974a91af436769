// What the sound module offers the executable (see engine/core/SharedModule.h).
#include "engine/audio/AudioOutput.h"

extern "C" const decltype(&engine::OpenAudioOutput) murk_OpenAudioOutput = &engine::OpenAudioOutput;
