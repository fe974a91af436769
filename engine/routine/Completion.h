#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Tracked.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// A result that arrives later on the main thread, such as a finished download. A routine waits for it
// with `T value = co_await completion;` and resumes in the frame after it arrives. Copies share the result.
template <class T>
class Completion {
 public:
  Completion() : state_(std::make_shared<State>()) {}

  // Main thread only. The first result wins; later ones are ignored.
  void Complete(T value) const {
    if (state_->value) return;
    state_->value = std::move(value);
    if (RoutineScheduler* scheduler = state_->waiter.get()) scheduler->MarkReady(state_->slot, state_->generation);
  }
  bool done() const { return state_->value.has_value(); }
  const std::optional<T>& result() const { return state_->value; }

  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle routine) const {
    state_->waiter = Ref<RoutineScheduler>(routine.promise().scheduler);
    state_->slot = routine.promise().slot;
    state_->generation = routine.promise().scheduler->generationOf(state_->slot);
  }
  T await_resume() const { return *state_->value; }

 private:
  struct State {
    std::optional<T> value;
    Ref<RoutineScheduler> waiter;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
