/*
 * Chooses between vsync and a timed period, then steps the due time on each frame.
 */
#include "engine/window/FramePacer.h"

namespace engine {

FramePlan PlanFrames(int targetFrameRate, int displayRefreshRate) {
  if (targetFrameRate <= 0 || targetFrameRate == displayRefreshRate) return {true, {}};
  return {false, std::chrono::nanoseconds(1'000'000'000LL / targetFrameRate)};
}

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point now) {
  if (plan_.period.count() <= 0) return now;
  due_ += plan_.period;
  // With a 10 ms period, a due time over 10 ms past or 20 ms ahead restarts from now.
  if (due_ < now - plan_.period || due_ > now + 2 * plan_.period) due_ = now;
  return due_;
}

}  // namespace engine
