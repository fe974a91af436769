/*
 * A worker thread and the callers of Get share one list of jobs, whose stages change under the
 * mutex. Recipes and cache reads run with the mutex released, so a long one keeps nobody from
 * reaching another job. The queue holds indices into the job list, which does not change size
 * after construction.
 */
#include "engine/render/PictureMaker.h"

#include <algorithm>

namespace engine {

PictureMaker::PictureMaker(std::vector<std::pair<std::string, Recipe>> recipes, std::unique_ptr<PictureCache> cache)
    : cache_(std::move(cache)) {
  for (auto& [name, make] : recipes) {
    queue_.push_back(jobs_.size());
    jobs_.push_back({std::move(name), std::move(make)});
  }
  // Started last, once jobs and queue are filled: the worker uses both, and Get searches the names
  // without the lock.
  worker_ = std::thread([this] { Work(); });
}

PictureMaker::~PictureMaker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  worker_.join();
}

std::optional<TextureData> PictureMaker::Get(std::string_view name) {
  const auto found = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.name == name; });
  if (found == jobs_.end()) return std::nullopt;
  Job& job = *found;
  std::unique_lock lock(mutex_);
  // Taken off under the same lock the worker picks under, so the two cannot both start this job.
  if (job.stage == Stage::Queued) std::erase(queue_, static_cast<std::size_t>(found - jobs_.begin()));
  if (job.stage == Stage::Queued || job.stage == Stage::HandedOver) {
    job.stage = Stage::HandedOver;
    lock.unlock();
    return Obtain(job);
  }
  made_.wait(lock, [&] { return job.stage == Stage::Made; });
  job.stage = Stage::HandedOver;
  return std::exchange(job.picture, std::nullopt);
}

void PictureMaker::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_ && !queue_.empty()) {
    Job& job = jobs_[queue_.front()];
    queue_.pop_front();
    job.stage = Stage::Making;
    lock.unlock();
    std::optional<TextureData> picture = Obtain(job);
    lock.lock();
    job.picture = std::move(picture);
    job.stage = Stage::Made;
    made_.notify_all();
  }
}

std::optional<TextureData> PictureMaker::Obtain(const Job& job) {
  if (!cache_) return job.make();
  if (std::optional<TextureData> kept = cache_->Load(job.name)) return kept;
  std::optional<TextureData> made = job.make();
  // A recipe that gave nothing leaves no file, so a later call runs it again.
  if (made) cache_->Store(job.name, *made);
  return made;
}

std::vector<std::string> PictureMaker::TakeNotes() { return cache_ ? cache_->TakeProblems() : std::vector<std::string>{}; }

}  // namespace engine
