#include "engine/window/FramePacer.h"

#include <algorithm>

namespace engine {

FramePlan PlanFrames(int targetFrameRate, int displayRefreshRate) {
  if (targetFrameRate <= 0) return {true, {}};
  const std::chrono::nanoseconds period(1'000'000'000LL / targetFrameRate);
  return {targetFrameRate == displayRefreshRate, period};
}

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point now) {
  if (plan_.period.count() <= 0) return now;
  if (plan_.vsync) {
    // A swap that waited for the display has already spent the period; one that did not, waits it out.
    due_ = std::max(now, due_ + plan_.period);
    return due_;
  }
  due_ += plan_.period;
  if (due_ < now - plan_.period || due_ > now + 2 * plan_.period) due_ = now;
  return due_;
}

}  // namespace engine
