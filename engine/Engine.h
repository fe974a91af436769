#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioMix.h"
#include "engine/scene/EngineState.h"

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
class Engine : public EngineState {
 public:
  void Step(double realSeconds);

  AudioMix& audioMix() { return audioMix_; }
  const AudioMix& audioMix() const { return audioMix_; }

  // Drawing: called once a frame after the after-frame steps, with the active scene.
  void AddFrameListener(std::function<void(Scene&)> listener) { frameListeners_.push_back(std::move(listener)); }
  // Off, frames are stepped without drawing (a replay played ahead to a moment); on as made.
  void SetDrawing(bool drawing) { drawing_ = drawing; }

 private:
  AudioMix audioMix_;
  std::vector<std::function<void(Scene&)>> frameListeners_;
  bool drawing_ = true;
};

}  // namespace engine
