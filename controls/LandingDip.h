#pragma once

#include "engine/routine/Routine.h"

namespace engine {
class Clock;
}

namespace murk {

// The dip of the camera when the body lands: an offset that rises evenly from 0 to `amount` over
// `duration` seconds of game time and falls back as evenly over the same time.
class LandingDip {
 public:
  float duration = 0;
  float amount = 0;

  float offset() const { return offset_; }
  // Runs the dip; dips that overlap all write the one offset.
  engine::Routine Dip(const engine::Clock& clock);
  // Back to rest, for a dip whose routine was stopped.
  void Reset() { offset_ = 0; }

 private:
  float offset_ = 0;
};

}  // namespace murk
