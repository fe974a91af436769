/*
 * A routine recomputes the offset from elapsed game time once a frame.
 */
#include "controls/LandingDip.h"

#include "engine/core/Clock.h"
#include "engine/routine/Waits.h"

namespace murk {

engine::Routine LandingDip::Dip(const engine::Clock& clock) {
  const double start = clock.gameClock();
  for (float elapsed = 0; elapsed < 2 * duration; elapsed = static_cast<float>(clock.gameClock() - start)) {
    // With duration 0.2 and amount 0.1, elapsed 0.3 gives 0.1 * (2 - 1.5) = 0.05. A zero duration
    // never enters the loop, so nothing divides by it.
    offset_ = elapsed < duration ? amount * elapsed / duration : amount * (2 - elapsed / duration);
    co_await engine::NextFrame();
  }
  offset_ = 0;
}

}  // namespace murk
