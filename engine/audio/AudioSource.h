#pragma once

#include <string>
#include <vector>

#include "engine/assets/Clip.h"
#include "engine/audio/AudioMix.h"
#include "engine/scene/Part.h"

namespace engine {

// A sound source at its object's position. Playback runs in real time, so a source keeps playing
// while game time is paused. The source keeps the state of what it plays; an audio output mirrors
// that state once a frame. Headless, nothing is heard but everything is recorded: what plays, where.
class AudioSource : public Cloneable<AudioSource> {
 public:
  Clip clip;
  bool loop = false;
  float volume = 1;
  bool playOnEnable = false;  // plays `clip` each time the source becomes live (music, ambience)
  bool spatial = true;        // false: heard alike wherever the listener stands (music)
  float nearDistance = 2.5f;  // full volume within; quieter with distance beyond
  float farDistance = 200;    // silent beyond, fading over the last quarter
  SoundGroup group = SoundGroup::Effects;

  // Plays `clip` from its start, replacing what the source's own clip was playing. A later change
  // of `clip` takes effect at the next Play.
  void Play();
  // Pause, UnPause and Stop act on the source's own clip; one-shots play to their end.
  void Pause();
  void UnPause();
  void Stop();
  // Plays a clip on top of whatever plays; one-shots on one source overlap.
  void PlayOneShot(const Clip& shot, float volumeScale = 1);

  bool isPlaying() const;  // the source's own clip, paused or not
  bool paused() const { return paused_; }

  // What an audio output mirrors. The own clip: which clip Play started, how far it has played
  // (in real seconds, not wrapped for a loop), and a count of Play calls so a restart shows.
  const Clip& playingClip() const { return playing_; }
  double playedSeconds() const;
  unsigned playCount() const { return playCount_; }
  struct Shot {
    std::string clip;
    double startedAt, endsAt;  // real clock
    float volumeScale;
    unsigned serial;
    bool sudden;  // counts the source's one-shots from 1
  };
  // One-shots not yet over (and perhaps a few just over).
  const std::vector<Shot>& shots() const { return shots_; }

  // What has been started on this source, oldest first (for tests and `state`).
  struct Started {
    std::string clip;
    bool oneShot;
    double at;  // real clock
  };
  const std::vector<Started>& history() const { return history_; }
  // Clips audible now: the own clip while playing, and one-shots not yet over.
  std::vector<std::string> audible() const;

  void OnEnabled() override;
  void OnDisabled() override;
  std::string_view kind() const override { return "AudioSource"; }
  void Describe(StateWriter& out) const override;

 private:
  double now() const;
  Clip playing_;
  bool paused_ = false;
  double startedAt_ = 0;
  double pausedAt_ = 0;
  unsigned playCount_ = 0;
  unsigned shotCount_ = 0;
  std::vector<Shot> shots_;
  std::vector<Started> history_;
};

}  // namespace engine
