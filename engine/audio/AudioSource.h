#pragma once

#include <string>
#include <vector>

#include "engine/assets/Clip.h"
#include "engine/scene/Part.h"

namespace engine {

// A sound source at its object's position. Playback runs in real time, so a source keeps playing
// while game time is paused. Headless, nothing is heard but everything is recorded: what plays, where.
class AudioSource : public Cloneable<AudioSource> {
 public:
  Clip clip;
  bool loop = false;
  float volume = 1;

  // Plays `clip` from its start, replacing what the source's own clip was playing.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Plays a clip on top of whatever plays; one-shots on one source overlap.
  void PlayOneShot(const Clip& shot, float volumeScale = 1);

  bool isPlaying() const;  // the source's own clip
  bool paused() const { return paused_; }

  // What has been started on this source, oldest first (for tests and `state`).
  struct Started {
    std::string clip;
    bool oneShot;
    double at;  // real clock
  };
  const std::vector<Started>& history() const { return history_; }
  // Clips audible now: the own clip while playing, and one-shots not yet over.
  std::vector<std::string> audible() const;

  void OnDisabled() override;
  std::string_view kind() const override { return "AudioSource"; }
  void Describe(StateWriter& out) const override;

 private:
  double now() const;
  struct Shot {
    std::string clip;
    double endsAt;
  };
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;
  double pausedAt_ = 0;
  std::vector<Shot> shots_;
  std::vector<Started> history_;
};

}  // namespace engine
