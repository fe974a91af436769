#pragma once

#include <coroutine>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// What a routine may wait for between its steps: `co_await GameSeconds(7);`.
// Each resumes the routine after the frame steps of the frame in which the wait ends.

namespace detail {
template <class Queue>
struct Wait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const {
    Queue::Push(*routine.promise().scheduler, routine.promise().slot, seconds);
  }
  void await_resume() const noexcept {}
};
struct GameQueue {
  static void Push(RoutineScheduler& s, std::uint32_t slot, double t) { s.WaitGameSeconds(slot, t); }
};
struct RealQueue {
  static void Push(RoutineScheduler& s, std::uint32_t slot, double t) { s.WaitRealSeconds(slot, t); }
};
struct FrameQueue {
  static void Push(RoutineScheduler& s, std::uint32_t slot, double) { s.WaitNextFrame(slot); }
};
struct FrameEndQueue {
  static void Push(RoutineScheduler& s, std::uint32_t slot, double) { s.WaitFrameEnd(slot); }
};
}  // namespace detail

// Seconds of game time: holds while the game-time scale is 0.
inline detail::Wait<detail::GameQueue> GameSeconds(double seconds) { return {seconds}; }
// Seconds of real time: goes on while paused.
inline detail::Wait<detail::RealQueue> RealSeconds(double seconds) { return {seconds}; }
// The next frame.
inline detail::Wait<detail::FrameQueue> NextFrame() { return {}; }
// The end of this frame, after drawing.
inline detail::Wait<detail::FrameEndQueue> FrameEnd() { return {}; }

}  // namespace engine
