/*
 * Works through a library's clips on one background thread, loading or making each and leaving it
 * for the owner to collect. Work takes names from the queue, Obtain turns each into a sound, and
 * TakeMade hands over the results. One mutex guards the queue, results, notes and counters; the
 * library is read without it, so it must outlive this object and stay unchanged meanwhile.
 */
#include "engine/audio/ClipMaker.h"

#include <algorithm>
#include <optional>

namespace engine {

ClipMaker::ClipMaker(const ClipLibrary& clips, std::unique_ptr<ClipCache> cache)
    : clips_(clips), cache_(std::move(cache)), unfinished_(static_cast<int>(clips.names().size())) {
  const std::vector<std::string> names = clips.names();
  queue_.assign(names.begin(), names.end());
}

ClipMaker::~ClipMaker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ClipMaker::StartOnce() {
  // A thread that has run to its end stays joinable until joined, so this starts one at most once.
  if (!worker_.joinable() && !stopping_) worker_ = std::thread([this] { Work(); });
}

void ClipMaker::Want(const std::string& name) {
  const std::lock_guard lock(mutex_);
  StartOnce();
  const auto found = std::find(queue_.begin(), queue_.end(), name);
  // A name missing from the queue has been taken by the worker or was never in the library; one at
  // the head needs no move.
  if (found == queue_.end() || found == queue_.begin()) return;
  queue_.erase(found);
  queue_.push_front(name);
}

std::vector<std::pair<std::string, Sound>> ClipMaker::TakeMade() {
  const std::lock_guard lock(mutex_);
  StartOnce();
  return std::exchange(made_, {});
}

std::vector<std::string> ClipMaker::TakeNotes() {
  const std::lock_guard lock(mutex_);
  return std::exchange(notes_, {});
}

int ClipMaker::readFromCache() {
  const std::lock_guard lock(mutex_);
  return read_;
}

void ClipMaker::Finish() {
  std::unique_lock lock(mutex_);
  StartOnce();
  changed_.wait(lock, [this] { return unfinished_ == 0; });
}

void ClipMaker::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_ && !queue_.empty()) {
    const std::string name = std::move(queue_.front());
    queue_.pop_front();
    // Making or loading a clip may take long, so it runs unlocked and callers are not held up.
    lock.unlock();
    bool cached = false;
    Sound sound = Obtain(name, cached);
    std::vector<std::string> notes = cache_ ? cache_->TakeProblems() : std::vector<std::string>{};
    lock.lock();
    made_.emplace_back(name, std::move(sound));
    notes_.insert(notes_.end(), notes.begin(), notes.end());
    read_ += cached;
    // Counted down under the same lock that added the sound, so once Finish returns, TakeMade can
    // hand over every clip not yet taken.
    --unfinished_;
    changed_.notify_all();
  }
  if (stopping_ || !cache_) return;
  lock.unlock();
  // Every clip is kept now: what else lies in the folder belongs to clips the game no longer has.
  cache_->Prune(clips_.names());
}

Sound ClipMaker::Obtain(const std::string& name, bool& cached) {
  if (cache_) {
    std::optional<Sound> kept = cache_->Load(name, clips_.ShapeOf(name));
    cached = kept.has_value();
    if (kept) return std::move(*kept);
  }
  Sound sound = clips_.Make(name);
  if (cache_) cache_->Store(name, sound);
  return sound;
}

}  // namespace engine
