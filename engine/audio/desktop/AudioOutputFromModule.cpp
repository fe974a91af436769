// The executable's way to the sound output: OpenAL Soft and the system's sound libraries sit in the
// sound module, loaded the first time sound is wanted.
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SharedModule.h"

namespace engine {

std::unique_ptr<AudioOutput> OpenAudioOutput(const ClipLibrary& clips, const AudioDeviceChoice& choice, const Log& log) {
  std::string problem;
  const auto open = FindModuleEntry<decltype(&OpenAudioOutput)>("sound", "murk_OpenAudioOutput", problem);
  if (open) return open(clips, choice, log);
  log.Error("audio: " + problem + "; the game plays silently");
  return MakeSilentAudioOutput();
}

}  // namespace engine
