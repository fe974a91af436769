/*
 * Playback is kept as times on the real clock, and what is playing is worked out from them when
 * asked. Play copies the clip into playing_, which is empty when the source is stopped. Enabling
 * and disabling also enter the source in the scene's AudioSources list and take it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSources.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {

double AudioSource::now() const { return scene().engine().clock().realClock(); }

void AudioSource::Play() {
  playing_ = clip;
  paused_ = false;
  startedAt_ = now();
  ++playCount_;
  if (!playing_.empty()) history_.push_back({clip.name, false, startedAt_});
}

void AudioSource::Pause() {
  // A second Pause must not move pausedAt_, or the time already spent paused would count as
  // played.
  if (!isPlaying() || paused_) return;
  paused_ = true;
  pausedAt_ = now();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Shifting the start leaves the pause out: started at 10, paused at 13 and resumed at 20, the
  // start becomes 17 and 3 seconds count as played.
  startedAt_ += now() - pausedAt_;
}

void AudioSource::Stop() {
  playing_ = {};
  paused_ = false;
}

void AudioSource::PlayOneShot(const Clip& shot, float volumeScale) {
  if (shot.empty()) return;
  const double start = now();
  // Finished shots are dropped only when another starts, so readers of the list must still compare
  // endsAt with the clock.
  std::erase_if(shots_, [&](const Shot& old) { return old.endsAt <= start; });
  shots_.push_back({shot.name, start, start + shot.length, volumeScale, ++shotCount_, shot.sudden});
  history_.push_back({shot.name, true, start});
}

double AudioSource::playedSeconds() const { return (paused_ ? pausedAt_ : now()) - startedAt_; }

bool AudioSource::isPlaying() const {
  if (playing_.empty()) return false;
  // A loop's played time runs on past the clip's length, so the length test applies only to clips
  // that do not loop.
  return paused_ || loop || playedSeconds() < playing_.length;
}

std::vector<std::string> AudioSource::audible() const {
  std::vector<std::string> names;
  if (isPlaying() && !paused_) names.push_back(playing_.name);
  const double at = now();
  for (const Shot& shot : shots_)
    if (shot.endsAt > at) names.push_back(shot.clip);
  return names;
}

void AudioSource::OnEnabled() {
  scene().system<AudioSources>().Join(*this);
  if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
  Stop();
  // Stop leaves one-shots alone, so they are cleared separately.
  shots_.clear();
  if (auto* sources = scene().findSystem<AudioSources>()) sources->Leave(*this);
}

void AudioSource::Describe(StateWriter& out) const {
  std::string playing;
  for (const std::string& name : audible()) playing += (playing.empty() ? "" : ",") + name;
  out.Field("clip", clip.name);
  out.Field("playing", playing);
  out.Field("group", std::string_view(group == SoundGroup::Music ? "music" : "effects"));
  out.Field("position", object().position());
}

}  // namespace engine
