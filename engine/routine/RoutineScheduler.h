#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Clock;
class Log;

// Runs the timed routines of one scene. Waiting routines sit in deadline-ordered queues, one for game
// time and one for real time, so a routine that waits costs nothing per frame and allocates nothing.
// Due routines resume at one point of the frame (ResumeDue), end-of-frame waits after drawing.
class RoutineScheduler : public Tracked {
 public:
  RoutineScheduler(const Clock& clock, const Log& log) : clock_(clock), log_(log) {}
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step before returning.
  RoutineHandle Start(const Tracked* owner, Routine routine);
  void Stop(std::uint32_t slot, std::uint32_t generation);
  bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
  void StopAllOf(const Tracked* owner);
  void StopAll();

  // Resumes, in this order, routines whose game-time wait ended, whose real-time wait ended, that
  // waited one frame, and whose awaited completion arrived. A routine that starts waiting here
  // resumes in a later frame at the earliest.
  void ResumeDue();
  void ResumeFrameEnd();
  std::size_t runningCount() const { return slots_.size() - freeSlots_.size(); }

  // Used by the waits.
  void WaitGameSeconds(std::uint32_t slot, double seconds);
  void WaitRealSeconds(std::uint32_t slot, double seconds);
  void WaitNextFrame(std::uint32_t slot);
  void WaitFrameEnd(std::uint32_t slot);
  void MarkReady(std::uint32_t slot, std::uint32_t generation);
  std::uint32_t generationOf(std::uint32_t slot) const { return slots_[slot].generation; }
  const Log& log() const { return log_; }

 private:
  struct Slot {
    Routine::Handle coroutine;
    const Tracked* owner = nullptr;
    std::uint32_t generation = 0;
    bool resuming = false;
    bool stopRequested = false;
  };
  struct Wake {
    double due;
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t generation;
  };
  using WakeQueue = std::vector<Wake>;

  void Push(WakeQueue& queue, double due, std::uint32_t slot);
  void TakeDue(WakeQueue& queue, double now);
  void TakeAll(std::vector<Wake>& list);
  void ResumeBatch();
  void Resume(std::uint32_t slot);
  void Free(std::uint32_t slot);
  bool Live(std::uint32_t slot, std::uint32_t generation) const;

  const Clock& clock_;
  const Log& log_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  WakeQueue gameQueue_;
  WakeQueue realQueue_;
  std::vector<Wake> nextFrame_;
  std::vector<Wake> ready_;
  std::vector<Wake> frameEnd_;
  std::vector<Wake> batch_;
  std::uint64_t order_ = 0;
};

}  // namespace engine
