#include "engine/render/PictureMaker.h"

#include <algorithm>

namespace engine {

PictureMaker::PictureMaker(std::vector<std::pair<std::string, Recipe>> recipes) {
  for (auto& [name, make] : recipes) {
    queue_.push_back(jobs_.size());
    jobs_.push_back({std::move(name), std::move(make)});
  }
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
  if (job.stage == Stage::Queued) std::erase(queue_, static_cast<std::size_t>(found - jobs_.begin()));
  if (job.stage == Stage::Queued || job.stage == Stage::HandedOver) {
    job.stage = Stage::HandedOver;
    lock.unlock();
    return job.make();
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
    std::optional<TextureData> picture = job.make();
    lock.lock();
    job.picture = std::move(picture);
    job.stage = Stage::Made;
    made_.notify_all();
  }
}

}  // namespace engine
