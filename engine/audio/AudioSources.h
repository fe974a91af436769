#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class AudioSource;
class Scene;

// The scene's live audio sources, for the audio output to mirror without walking the scene.
class AudioSources : public SceneSystem {
 public:
  explicit AudioSources(Scene&) {}
  void Join(AudioSource& source) { live_.push_back(&source); }
  void Leave(AudioSource& source) { std::erase(live_, &source); }
  const std::vector<AudioSource*>& live() const { return live_; }

 private:
  std::vector<AudioSource*> live_;
};

}  // namespace engine
