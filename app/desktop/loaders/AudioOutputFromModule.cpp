// The executable's way to the sound output: OpenAL Soft and the system's sound libraries sit in the
// sound module, loaded the first time sound is wanted.
#include "engine/audio/desktop/SoundModule.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioOutput> OpenAudioOutput(const ClipLibrary& clips, const AudioDeviceChoice& choice, const Log& log) {
  std::string problem;
  if (const auto* sound = FindModuleTable<SoundModule>("sound", problem)) return sound->openAudioOutput(clips, choice, log);
  log.Error("audio: " + problem + "; the game plays silently");
  return MakeSilentAudioOutput();
}

}  // namespace engine
