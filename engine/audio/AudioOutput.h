#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioMix;
class ClipLibrary;
class Log;
class Scene;

// Where the sound goes. Once a frame, after drawing, the output mirrors every live audio source of
// the scene (its own clip, its one-shots, its place) at the mix's volumes and puts the listener on
// the main camera.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Update(const Scene& scene, const AudioMix& mix) = 0;
  // False for the silent output.
  virtual bool audible() const = 0;
  // Voices sounding now (own clips and one-shots).
  virtual int voicesPlaying() const = 0;
  // False while a clip is still being made on the side (a sound of it joins in once it is).
  virtual bool clipsMade() const = 0;
};

// Plays nothing and opens no device.
std::unique_ptr<AudioOutput> MakeSilentAudioOutput();

struct AudioDeviceChoice {
  std::string deviceName;               // empty: the system's default device
  std::filesystem::path waveFile;       // set: no device; the mix is written to this file in real time
  std::filesystem::path clipCache;      // set: made clips are kept in this folder for the next start
  std::string buildFingerprint;         // what tells this build's kept clips from another's; empty: no cache
};

// Opens a sound device (or the file writer) and makes every clip of `clips`, reading those the clip
// cache holds. Without a device it says so in one log line and returns the silent output.
std::unique_ptr<AudioOutput> OpenAudioOutput(const ClipLibrary& clips, const AudioDeviceChoice& choice, const Log& log);

// An output that mixes only when asked, at its own pace: for tests and benchmarks.
class LoopbackAudioOutput : public AudioOutput {
 public:
  // Mixes the next `frames` sample frames of interleaved stereo.
  virtual std::vector<float> Render(int frames) = 0;
};
// Plain stereo panning, so what a test measures does not hang on head-related filters, unless
// `headRelated` asks for them (as a device offering them would play; the mix may then switch them).
std::unique_ptr<LoopbackAudioOutput> OpenLoopbackAudioOutput(const ClipLibrary& clips, int sampleRate, const Log& log,
                                                             bool headRelated = false);

}  // namespace engine
