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
  RoutineHandle(RoutineScheduler& scheduler, std::uint32_t slot, std::uint32_t generation);

  bool IsRunning() const;
  void Stop() const;
  bool empty() const { return !scheduler_; }

 private:
  // Held as its Tracked base so that this header needs no full scheduler type.
  Ref<Tracked> scheduler_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
