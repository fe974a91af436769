// The audio output on OpenAL Soft: every AudioSource is mirrored onto voices (OpenAL sources) taken
// from a fixed pool, the listener sits on the main camera.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>


#include "engine/audio/Audibility.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSources.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipMaker.h"
#include "engine/audio/SystemSoundLibrary.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/render/Camera.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Enough for every source within earshot in a maze, with room for overlapping one-shots.
constexpr int kVoiceCount = 64;

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

class OpenAlOutput : public LoopbackAudioOutput {
 public:
  // `atOnce`: every clip is made before the output starts, else they are made on the side and a
  // sound whose clip is not made yet joins in as soon as it is.
  // `attributes`: what the context was made with, less the head-related switch, which `canFilter`
  // says the device offers.
  OpenAlOutput(ALCdevice* device, ALCcontext* context, const ClipLibrary& clips, const Log& log, bool atOnce,
               std::vector<ALCint> attributes, bool canFilter, std::unique_ptr<ClipCache> cache = nullptr)
      : device_(device),
        context_(context),
        log_(log),
        attributes_(std::move(attributes)),
        canFilter_(canFilter),
        filtering_(canFilter),
        maker_(clips, std::move(cache)),
        started_(std::chrono::steady_clock::now()) {
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0);
    for (Voice& voice : voices_) alGenSources(1, &voice.source);
    for (const std::string& name : clips.names()) pending_.insert(name);
    if (atOnce) {
      maker_.Finish();
      UploadMade();
    }
  }

  ~OpenAlOutput() override {
    alcMakeContextCurrent(context_);
    for (Voice& voice : voices_) alDeleteSources(1, &voice.source);
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void Update(const Scene& scene, const AudioMix& mix) override {
    alcMakeContextCurrent(context_);
    ++frame_;
    now_ = scene.engine().clock().realClock();
    mix_ = mix;
    FollowFilters();
    alListenerf(AL_GAIN, std::max(mix_.master, 0.0f));
    PlaceListener(scene);
    if (const auto* sources = scene.findSystem<AudioSources>())
      for (AudioSource* source : sources->live()) Follow(MirrorOf(*source), *source);
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
      if (it->second.seen == frame_) {
        ++it;
        continue;
      }
      Silence(it->second);
      it = mirrors_.erase(it);
    }
    // After the sources have said which clips they want first.
    UploadMade();
  }

  bool audible() const override { return true; }
  bool clipsMade() const override { return pending_.empty(); }

  int voicesPlaying() const override {
    alcMakeContextCurrent(context_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      return state == AL_PLAYING;
    }));
  }

  std::vector<float> Render(int frames) override {
    std::vector<float> mixed(static_cast<std::size_t>(std::max(frames, 0)) * 2);
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render && frames > 0) render(device_, mixed.data(), frames);
    return mixed;
  }

 private:
  struct Mirror;
  struct Voice {
    ALuint source = 0;
    Mirror* owner = nullptr;  // null: free
    float volumeScale = 1;
    bool sudden = false;
    long startedFrame = 0;
  };
  // What the output knows of one AudioSource.
  struct Mirror {
    Ref<AudioSource> source;
    unsigned playCount = 0;
    unsigned lastShot = 0;
    int own = -1;  // the voice of the own clip
    std::vector<int> shots;
    long seen = 0;
  };

  // Switched on the running device, which keeps playing what it plays.
  void FollowFilters() {
    const bool wanted = canFilter_ && mix_.headRelated && !mix_.mono;
    if (wanted == filtering_) return;
    filtering_ = wanted;
    // Typed here: not every build's headers declare ALC_SOFT_HRTF's functions.
    using ResetDevice = ALCboolean (*)(ALCdevice*, const ALCint*);
    const auto reset = reinterpret_cast<ResetDevice>(alcGetProcAddress(device_, "alcResetDeviceSOFT"));
    std::vector<ALCint> attributes = attributes_;
    attributes.insert(attributes.end(), {ALC_HRTF_SOFT, wanted ? ALC_TRUE : ALC_FALSE, 0});
    if (!reset || !reset(device_, attributes.data()))
      log_.Error(std::string("audio: head-related sound cannot be switched ") + (wanted ? "on" : "off"));
  }

  void UploadMade() {
    if (pending_.empty()) return;
    for (const std::string& note : maker_.TakeNotes()) log_.Info(note);
    for (const auto& [name, sound] : maker_.TakeMade()) {
      const std::vector<std::int16_t> pcm = ToPcm16(sound.samples);
      ALuint buffer = 0;
      alGenBuffers(1, &buffer);
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                   sound.sampleRate);
      buffers_[name] = buffer;
      pending_.erase(name);
    }
    if (!pending_.empty()) return;
    ReturnFreedMemory();  // the clips as made, now copied into OpenAL's buffers
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    const int read = maker_.readFromCache();
    log_.Info("audio: made " + std::to_string(buffers_.size()) + " clips in " + std::to_string(std::lround(took)) + " ms" +
              (read > 0 ? " (" + std::to_string(read) + " read from the cache)" : ""));
  }

  // A clip still being made: it is made next.
  bool Waiting(const std::string& name) {
    if (!pending_.contains(name)) return false;
    maker_.Want(name);
    return true;
  }

  ALuint BufferOf(const std::string& name) {
    const auto found = buffers_.find(name);
    if (found != buffers_.end()) return found->second;
    if (Waiting(name)) return 0;
    log_.Error("audio: no clip named \"" + name + "\"; it stays silent");
    buffers_[name] = 0;
    return 0;
  }

  void PlaceListener(const Scene& scene) {
    const Camera* camera = MainCamera(scene);
    if (!camera) return;
    const SceneObject& eye = camera->object();
    listener_ = eye.position();
    const glm::vec3 forward = eye.forward();
    const glm::vec3 up = eye.up();
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, listener_.x, listener_.y, listener_.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  Mirror& MirrorOf(AudioSource& source) {
    auto found = mirrors_.find(&source);
    // The same address may belong to a new source once the old one is gone.
    if (found != mirrors_.end() && found->second.source.get() != &source) {
      Silence(found->second);
      mirrors_.erase(found);
      found = mirrors_.end();
    }
    if (found == mirrors_.end()) {
      // A source first seen (or back in earshot) joins what it plays where it has got to.
      Mirror fresh{.source = source, .playCount = source.playCount()};
      if (!source.shots().empty()) fresh.lastShot = source.shots().front().serial - 1;
      found = mirrors_.emplace(&source, std::move(fresh)).first;
    }
    found->second.seen = frame_;
    return found->second;
  }

  void Follow(Mirror& mirror, const AudioSource& source) {
    const glm::vec3 position = source.object().position();
    const float fade = source.spatial ? DistanceFade(glm::distance(position, listener_), source.farDistance) : 1.0f;
    FollowOwnClip(mirror, source, fade);
    ReleaseFinishedShots(mirror);
    StartNewShots(mirror, source, fade);
    if (mirror.own >= 0) Place(voices_[mirror.own], source, position, fade);
    for (int shot : mirror.shots) Place(voices_[shot], source, position, fade);
  }

  void FollowOwnClip(Mirror& mirror, const AudioSource& source, float fade) {
    const bool restarted = source.playCount() != mirror.playCount;
    mirror.playCount = source.playCount();
    const bool wanted = fade > 0 && source.isPlaying() && BufferOf(source.playingClip().name) != 0;
    if (!wanted) {
      Release(mirror, mirror.own);
      return;
    }
    if (mirror.own < 0 || restarted) {
      if (mirror.own < 0) mirror.own = Acquire(mirror);
      if (mirror.own < 0) return;
      double offset = source.playedSeconds();
      const float length = source.playingClip().length;
      if (source.loop && length > 0) offset = std::fmod(offset, static_cast<double>(length));
      Start(voices_[mirror.own], BufferOf(source.playingClip().name), static_cast<float>(offset), 1,
            source.playingClip().sudden);
    }
    const ALuint voice = voices_[mirror.own].source;
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (source.paused() && state == AL_PLAYING) alSourcePause(voice);
    if (!source.paused() && state == AL_PAUSED) alSourcePlay(voice);
  }

  void StartNewShots(Mirror& mirror, const AudioSource& source, float fade) {
    for (const AudioSource::Shot& shot : source.shots()) {
      if (shot.serial <= mirror.lastShot) continue;
      const bool heard = fade > 0 && shot.endsAt > now_;
      if (heard && Waiting(shot.clip)) break;  // joins in, late, once its clip is made
      mirror.lastShot = shot.serial;
      if (!heard) continue;
      const ALuint buffer = BufferOf(shot.clip);
      if (buffer == 0) continue;
      const int voice = Acquire(mirror);
      if (voice < 0) continue;
      mirror.shots.push_back(voice);
      alSourcei(voices_[voice].source, AL_LOOPING, AL_FALSE);
      Start(voices_[voice], buffer, static_cast<float>(now_ - shot.startedAt), shot.volumeScale, shot.sudden);
    }
  }

  void ReleaseFinishedShots(Mirror& mirror) {
    for (int voice : std::vector<int>(mirror.shots)) {
      ALint state = AL_STOPPED;
      alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) Release(mirror, voice);
    }
  }

  void Start(Voice& voice, ALuint buffer, float offsetSeconds, float volumeScale, bool sudden) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_SEC_OFFSET, offsetSeconds);
    voice.volumeScale = volumeScale;
    voice.sudden = sudden;
    voice.startedFrame = frame_;
    alSourcePlay(voice.source);
  }

  void Place(const Voice& voice, const AudioSource& source, glm::vec3 position, float fade) {
    const ALuint name = voice.source;
    const bool placed = source.spatial && !mix_.mono;
    alSourcei(name, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    if (placed)
      alSource3f(name, AL_POSITION, position.x, position.y, position.z);
    else if (source.spatial)  // mono: straight ahead, as far away as it is
      alSource3f(name, AL_POSITION, 0, 0, -glm::distance(position, listener_));
    else
      alSource3f(name, AL_POSITION, 0, 0, 0);
    alSourcef(name, AL_REFERENCE_DISTANCE, std::max(source.nearDistance, 0.01f));
    alSourcef(name, AL_MAX_DISTANCE, std::max(source.farDistance, source.nearDistance));
    const float gain = source.volume * voice.volumeScale * fade * mix_.of(source.group);
    alSourcef(name, AL_GAIN, std::max(mix_.Capped(gain, voice.sudden), 0.0f));
  }

  // A free voice, else the oldest one-shot's; -1 when every voice holds an own clip.
  int Acquire(Mirror& owner) {
    int chosen = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
      const Voice& voice = voices_[i];
      if (!voice.owner) {
        chosen = i;
        break;
      }
      const bool isShot = voice.owner->own != i;
      if (isShot && (chosen < 0 || voice.startedFrame < voices_[chosen].startedFrame)) chosen = i;
    }
    if (chosen < 0) {
      if (!warnedFull_) log_.Error("audio: every voice is taken; a sound is dropped");
      warnedFull_ = true;
      return -1;
    }
    if (Mirror* previous = voices_[chosen].owner) Release(*previous, chosen);
    voices_[chosen].owner = &owner;
    return chosen;
  }

  void Release(Mirror& mirror, int voice) {
    if (voice < 0) return;
    alSourceStop(voices_[voice].source);
    alSourcei(voices_[voice].source, AL_BUFFER, 0);
    voices_[voice].owner = nullptr;
    if (mirror.own == voice) mirror.own = -1;
    std::erase(mirror.shots, voice);
  }

  void Silence(Mirror& mirror) {
    Release(mirror, mirror.own);
    while (!mirror.shots.empty()) Release(mirror, mirror.shots.back());
  }

  ALCdevice* device_;
  ALCcontext* context_;
  const Log& log_;
  std::vector<ALCint> attributes_;
  bool canFilter_;
  bool filtering_;
  ClipMaker maker_;
  std::chrono::steady_clock::time_point started_;
  std::set<std::string, std::less<>> pending_;  // clips not made yet
  std::map<std::string, ALuint> buffers_;
  std::array<Voice, kVoiceCount> voices_;
  std::unordered_map<const AudioSource*, Mirror> mirrors_;
  glm::vec3 listener_{0};
  AudioMix mix_;
  double now_ = 0;
  long frame_ = 0;
  bool warnedFull_ = false;
};

// Without a device, OpenAL Soft and the ALSA library under it write lines of their own to the standard
// error; the game's one log line says what matters. Must come before OpenAL is first used (it reads its
// log level once); a log level the user set is kept.
void QuietSoundLibraries() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  QuietSystemSoundLibrary();
}

// The file writer is chosen through OpenAL Soft's own configuration, read once when the library
// first starts; so this must come before any other use of OpenAL in the process.
// Returns the configuration file written, in the temporary folder under a name of its own (created
// exclusively: a link planted there is never written through); empty when it cannot be written.
std::filesystem::path PrepareWaveWriter(const std::filesystem::path& waveFile, const Log& log) {
  const std::filesystem::path name = std::filesystem::temp_directory_path() / "murkhalls-wave.conf";
  std::filesystem::path config;
  std::error_code error;
  FileHandle out = CreatePassingFile(name, config, error);
  const std::string text = "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                           "[wave]\nfile = " + std::filesystem::absolute(waveFile).string() + "\n";
  const bool written = out && std::fputs(text.c_str(), out.get()) >= 0 && std::fclose(out.release()) == 0;
  if (!written) {
    if (!config.empty()) std::filesystem::remove(config, error);
    log.Error("audio: cannot write " + name.string() + "; the game plays silently");
    return {};
  }
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return config;
}

std::unique_ptr<AudioOutput> Silent(const Log& log, const std::string& why) {
  log.Info("audio: " + why + "; the game plays silently");
  return MakeSilentAudioOutput();
}

std::string DescribeDevice(ALCdevice* device) {
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  ALCint hrtf = ALC_FALSE;
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &hrtf);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::string("audio: playing on \"") + (name ? name : "?") + "\" at " + std::to_string(rate) + " Hz, HRTF " +
         (hrtf == ALC_TRUE ? "on" : "off");
}

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(const ClipLibrary& clips, const AudioDeviceChoice& choice, const Log& log) {
  QuietSoundLibraries();
  const std::filesystem::path config = choice.waveFile.empty() ? std::filesystem::path() : PrepareWaveWriter(choice.waveFile, log);
  if (!choice.waveFile.empty() && config.empty()) return MakeSilentAudioOutput();
  ALCdevice* device = alcOpenDevice(choice.deviceName.empty() ? nullptr : choice.deviceName.c_str());
  if (!config.empty()) std::filesystem::remove(config);
  if (!device) return Silent(log, "no sound device" + (choice.deviceName.empty() ? "" : " \"" + choice.deviceName + "\""));
  // Head-related filters wherever OpenAL Soft offers them (a stereo device): in a maze, whether a
  // sound is ahead or behind matters as much as left or right.
  ALCint offered = 0;
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) alcGetIntegerv(device, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &offered);
  const ALCint attributes[] = {ALC_HRTF_SOFT, offered > 0 ? ALC_TRUE : ALC_DONT_CARE_SOFT, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  const bool canFilter = offered > 0 && alcIsExtensionPresent(device, "ALC_SOFT_HRTF");
  if (!context) {
    alcCloseDevice(device);
    return Silent(log, "the sound device would not start");
  }
  log.Info(DescribeDevice(device));
  auto cache = choice.clipCache.empty() || choice.buildFingerprint.empty()
                   ? nullptr
                   : std::make_unique<ClipCache>(choice.clipCache, choice.buildFingerprint);
  return std::make_unique<OpenAlOutput>(device, context, clips, log, false, std::vector<ALCint>{}, canFilter,
                                        std::move(cache));
}

std::unique_ptr<LoopbackAudioOutput> OpenLoopbackAudioOutput(const ClipLibrary& clips, int sampleRate, const Log& log,
                                                             bool headRelated) {
  QuietSoundLibraries();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) return nullptr;
  const std::vector<ALCint> format = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, sampleRate};
  std::vector<ALCint> attributes = format;
  attributes.insert(attributes.end(), {ALC_HRTF_SOFT, headRelated ? ALC_TRUE : ALC_FALSE, 0});
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlOutput>(device, context, clips, log, true, format, headRelated);
}

}  // namespace engine
