#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioMix.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneDirector.h"

namespace engine {

// Owns the frame loop. One frame, in this order:
//   0. input sampled
//   1. start-ups of behaviours that became live since the last pass
//   2. physics steps owed by the accumulator: behaviours' physics steps, then the scene systems
//      (simulation and contacts), once per step
//   3. start-ups again, for behaviours made live by the physics steps
//   4. frame steps
//   5. routines whose waits ended
//   6. after-frame steps
//   7. drawing (the frame listeners), then routines waiting for the end of the frame
//   8. destruction of what was destroyed during the frame
//   9. a scene load asked for during the frame
class Engine {
 public:
  Engine() : scenes_(*this) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void Step(double realSeconds);
  bool inFrame() const { return inFrame_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Input& input() { return input_; }
  SceneDirector& scenes() { return scenes_; }
  AudioMix& audioMix() { return audioMix_; }
  const AudioMix& audioMix() const { return audioMix_; }

  // Drawing: called once a frame after the after-frame steps, with the active scene.
  void AddFrameListener(std::function<void(Scene&)> listener) { frameListeners_.push_back(std::move(listener)); }
  // Off, frames are stepped without drawing (a replay played ahead to a moment); on as made.
  void SetDrawing(bool drawing) { drawing_ = drawing; }

 private:
  Clock clock_;
  Random random_;
  Log log_;
  Input input_{log_};
  SceneDirector scenes_;
  AudioMix audioMix_;
  std::vector<std::function<void(Scene&)>> frameListeners_;
  bool inFrame_ = false;
  bool drawing_ = true;
};

}  // namespace engine
