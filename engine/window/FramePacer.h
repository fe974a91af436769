#pragma once

#include <chrono>

namespace engine {

// How frames are paced: by the display (vsync) when the target is the display's rate or none is
// set, else by waiting for the target's period between frames. At the display's rate the period
// is kept as well, as a floor: where the swap does not wait (a driver or a desktop that ignores
// vsync), frames still come no faster than the target.
struct FramePlan {
  bool vsync = true;
  std::chrono::nanoseconds period{0};  // 0: no waiting of our own
};

// `targetFrameRate` of -1 (or 0) means as fast as the display allows.
FramePlan PlanFrames(int targetFrameRate, int displayRefreshRate);

// Keeps the beat of a paced plan: when the next frame may start. A frame that ran late starts the
// beat again from now rather than rushing to catch up. With vsync the display keeps the beat and
// the period is only the shortest time from one frame's start to the next.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  void SetPlan(const FramePlan& plan) { plan_ = plan; }
  const FramePlan& plan() const { return plan_; }
  // Call when a frame is done; returns when the next one should start (now when not pacing).
  Clock::time_point NextFrame(Clock::time_point now);

 private:
  FramePlan plan_;
  Clock::time_point due_{};
};

}  // namespace engine
