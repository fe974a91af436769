#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/core/SharedModule.h"

namespace engine {

// What the sound module (murkhalls-sound.so) hands over to the executable.
struct SoundModule {
  static constexpr std::uint32_t kVersion = 1;  // raise it whenever an entry is added, removed or changed
  ModuleTableHeader header;
  decltype(&OpenAudioOutput) openAudioOutput;
};

}  // namespace engine

extern "C" const engine::SoundModule murk_sound_module;
