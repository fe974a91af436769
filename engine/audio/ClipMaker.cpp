#include "engine/audio/ClipMaker.h"

#include <algorithm>

namespace engine {

ClipMaker::ClipMaker(const ClipLibrary& clips) : clips_(clips), unfinished_(static_cast<int>(clips.names().size())) {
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
  if (!worker_.joinable() && !stopping_) worker_ = std::thread([this] { Work(); });
}

void ClipMaker::Want(const std::string& name) {
  const std::lock_guard lock(mutex_);
  StartOnce();
  const auto found = std::find(queue_.begin(), queue_.end(), name);
  if (found == queue_.end() || found == queue_.begin()) return;
  queue_.erase(found);
  queue_.push_front(name);
}

std::vector<std::pair<std::string, Sound>> ClipMaker::TakeMade() {
  const std::lock_guard lock(mutex_);
  StartOnce();
  return std::exchange(made_, {});
}

void ClipMaker::Finish() {
  std::unique_lock lock(mutex_);
  StartOnce();
  changed_.wait(lock, [this] { return unfinished_ == 0; });
}

void ClipMaker::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_ || queue_.empty()) return;
    const std::string name = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Sound sound = clips_.Make(name);
    lock.lock();
    made_.emplace_back(name, std::move(sound));
    --unfinished_;
    changed_.notify_all();
  }
}

}  // namespace engine
