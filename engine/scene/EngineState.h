#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneDirector.h"

namespace engine {

// What the engine's scenes and their parts share with the engine that steps them: the clock, the
// random source, the log, the input, the scenes and whether a frame is under way. It stands below
// every engine part, so a part reaches these without knowing the frame loop (`Engine`) above it.
class EngineState {
 public:
  EngineState() : scenes_(*this) {}
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  bool inFrame() const { return inFrame_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Input& input() { return input_; }
  SceneDirector& scenes() { return scenes_; }

 protected:
  ~EngineState() = default;
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

 private:
  Clock clock_;
  Random random_;
  Log log_;
  Input input_{log_};
  SceneDirector scenes_;
  bool inFrame_ = false;
};

}  // namespace engine
