#pragma once

#include <cstdint>

#include "engine/core/Tracked.h"

namespace engine {

class RoutineScheduler;

// A kept handle of a started routine. Empty when default-made; stale once the routine has ended,
// its owner is gone or its scene is unloaded. Stopping a stale handle does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(Ref<RoutineScheduler> scheduler, std::uint32_t slot, std::uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}

  bool IsRunning() const;
  void Stop() const;
  bool empty() const { return !scheduler_; }

 private:
  Ref<RoutineScheduler> scheduler_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
