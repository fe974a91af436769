#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

class RoutineScheduler;

// A timed routine: a coroutine that runs in steps, waiting between them (see Waits.h).
// Write it as a member function returning Routine and hand it to Behaviour::StartRoutine.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to its scheduler, which owns it from then on.
  Handle Release() {
    Handle taken = handle_;
    handle_ = {};
    return taken;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
