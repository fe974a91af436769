/*
 * Provides an output that ignores updates and reports its clips as made from the start, so a
 * caller checking for that need not wait.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {

class SilentAudioOutput : public AudioOutput {
 public:
  void Update(const Scene&, const AudioMix&) override {}
  bool audible() const override { return false; }
  int voicesPlaying() const override { return 0; }
  bool clipsMade() const override { return true; }
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSilentAudioOutput() { return std::make_unique<SilentAudioOutput>(); }

}  // namespace engine
