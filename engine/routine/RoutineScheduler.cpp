/*
 * Steps coroutines held in numbered slots. A wait files a Wake, naming slot and generation, in a
 * queue or list; ResumeDue and ResumeFrameEnd gather the due ones in batch_ and resume those still
 * live. Freeing a slot raises its generation, so wakes and handles left over from its former
 * routine no longer match. A step may itself start or stop routines, so slots are reached by index
 * and never by a reference held across a resume.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Earliest due first; equal dues in the order they were queued.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight to learn its type. Returning normally then takes the
    // coroutine to its final suspend point, where Resume finds it done and frees it.
    throw;
  } catch (const std::exception& error) {
    scheduler->log().Error(std::string("routine: ended by an error: ") + error.what());
  } catch (...) {
    scheduler->log().Error("routine: ended by an unknown error");
  }
}

RoutineHandle::RoutineHandle(RoutineScheduler& scheduler, std::uint32_t slot, std::uint32_t generation)
    : scheduler_(static_cast<Tracked&>(scheduler)), slot_(slot), generation_(generation) {}

bool RoutineHandle::IsRunning() const {
  // The downcast holds because the constructor accepts nothing but a RoutineScheduler.
  auto* scheduler = static_cast<RoutineScheduler*>(scheduler_.get());
  return scheduler && scheduler->IsRunning(slot_, generation_);
}

void RoutineHandle::Stop() const {
  if (auto* scheduler = static_cast<RoutineScheduler*>(scheduler_.get())) scheduler->Stop(slot_, generation_);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(const Tracked* owner, Routine routine) {
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Routine::Handle coroutine = routine.Release();
  // Both must be set before the first step, since a wait reads them from the promise as soon as
  // the routine suspends.
  coroutine.promise().scheduler = this;
  coroutine.promise().slot = slot;
  slots_[slot].coroutine = coroutine;
  slots_[slot].owner = owner;
  // Read before the first step: a routine that ends in it has its slot freed and the generation
  // raised, and the handle must then be stale instead of matching the slot's next user.
  const std::uint32_t generation = slots_[slot].generation;
  Resume(slot);
  return RoutineHandle(*this, slot, generation);
}

bool RoutineScheduler::Live(std::uint32_t slot, std::uint32_t generation) const {
  // A routine asked to stop in mid-step counts as ended at once, though its coroutine exists until
  // the step returns.
  return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].coroutine &&
         !slots_[slot].stopRequested;
}

bool RoutineScheduler::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
  return Live(slot, generation);
}

void RoutineScheduler::Stop(std::uint32_t slot, std::uint32_t generation) {
  if (!Live(slot, generation)) return;
  // A routine that stops itself, or whose step stops it, is freed once that step returns.
  if (slots_[slot].resuming) {
    slots_[slot].stopRequested = true;
    return;
  }
  Free(slot);
}

void RoutineScheduler::StopAllOf(const Tracked* owner) {
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].coroutine && slots_[slot].owner == owner) Stop(slot, slots_[slot].generation);
  }
}

void RoutineScheduler::StopAll() {
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].coroutine) Stop(slot, slots_[slot].generation);
  }
}

void RoutineScheduler::Free(std::uint32_t slot) {
  Routine::Handle coroutine = slots_[slot].coroutine;
  // Wakes queued under generation 4 fail the Live check once the slot stands at 5, so the queues
  // need no searching.
  const std::uint32_t nextGeneration = slots_[slot].generation + 1;
  slots_[slot] = Slot();
  slots_[slot].generation = nextGeneration;
  freeSlots_.push_back(slot);
  // Destroying the coroutine runs the destructors of its locals, which may call back into the
  // scheduler, so the slot is already reset and listed as free.
  coroutine.destroy();
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  slots_[slot].resuming = true;
  slots_[slot].coroutine.resume();  // may start routines and so move slots_
  slots_[slot].resuming = false;
  // A finished coroutine stays suspended at its end, which is why done() can still be asked and
  // the frame must be destroyed by hand.
  if (slots_[slot].coroutine.done() || slots_[slot].stopRequested) Free(slot);
}

void RoutineScheduler::Push(WakeQueue& queue, double due, std::uint32_t slot) {
  queue.push_back({due, order_++, slot, slots_[slot].generation});
  // Standard heaps keep the largest element in front; comparing with Later makes that the earliest
  // due.
  std::push_heap(queue.begin(), queue.end(), Later<Wake, Wake>);
}

void RoutineScheduler::WaitGameSeconds(std::uint32_t slot, double seconds) {
  Push(gameQueue_, clock_.gameClock() + seconds, slot);
}

void RoutineScheduler::WaitRealSeconds(std::uint32_t slot, double seconds) {
  Push(realQueue_, clock_.realClock() + seconds, slot);
}

void RoutineScheduler::WaitNextFrame(std::uint32_t slot) {
  // The due time is unused here, as the whole list is taken at once in the order it was filled.
  nextFrame_.push_back({0, order_++, slot, slots_[slot].generation});
}

void RoutineScheduler::WaitFrameEnd(std::uint32_t slot) {
  frameEnd_.push_back({0, order_++, slot, slots_[slot].generation});
}

void RoutineScheduler::MarkReady(std::uint32_t slot, std::uint32_t generation) {
  // Only queues the routine, so a completion never runs a step inside its own call, and a result
  // for a stopped routine is ignored.
  if (Live(slot, generation)) ready_.push_back({0, order_++, slot, generation});
}

void RoutineScheduler::TakeDue(WakeQueue& queue, double now) {
  // Frame times add up with rounding error: thirty frames of 1/60 s must end a half-second wait.
  constexpr double kTolerance = 1e-9;
  while (!queue.empty() && queue.front().due <= now + kTolerance) {
    // pop_heap moves the earliest wake to the back, from where it is taken.
    std::pop_heap(queue.begin(), queue.end(), Later<Wake, Wake>);
    batch_.push_back(queue.back());
    queue.pop_back();
  }
}

void RoutineScheduler::TakeAll(std::vector<Wake>& list) {
  batch_.insert(batch_.end(), list.begin(), list.end());
  list.clear();
}

void RoutineScheduler::ResumeBatch() {
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    const Wake wake = batch_[i];
    // Checked just before each step, because an earlier one in the batch may have stopped this
    // routine.
    if (Live(wake.slot, wake.generation)) Resume(wake.slot);
  }
  batch_.clear();
}

void RoutineScheduler::ResumeDue() {
  // Everything due is gathered before any step runs, so a wait begun during the batch lands in an
  // emptied list or a queue already read, and is left for a later call.
  TakeDue(gameQueue_, clock_.gameClock());
  TakeDue(realQueue_, clock_.realClock());
  TakeAll(nextFrame_);
  TakeAll(ready_);
  ResumeBatch();
}

void RoutineScheduler::ResumeFrameEnd() {
  TakeAll(frameEnd_);
  ResumeBatch();
}

}  // namespace engine
