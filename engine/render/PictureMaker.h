#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/TextureData.h"
#include "engine/render/PictureCache.h"

namespace engine {

// Makes pictures ahead of their first use on a thread of its own, started at once and working
// through the recipes in the order given (the first drawn best listed first), so start-up does not
// wait for them. Recipes must be safe to run on any thread: functions of nothing but their name.
// With a cache, a picture kept there is read instead of made, and one made is kept for the next start.
class PictureMaker {
 public:
  using Recipe = std::function<std::optional<TextureData>()>;

  explicit PictureMaker(std::vector<std::pair<std::string, Recipe>> recipes,
                        std::unique_ptr<PictureCache> cache = nullptr);
  ~PictureMaker();  // lets the picture being made finish, makes no more
  PictureMaker(const PictureMaker&) = delete;
  PictureMaker& operator=(const PictureMaker&) = delete;

  // The picture, as its recipe makes it; nullopt without a recipe of that name. The first call
  // hands over the one made ahead, waiting while it is being made; one not started yet is made here
  // and then, so no call waits for other pictures. Later calls make it afresh.
  std::optional<TextureData> Get(std::string_view name);
  // The cache's log lines since the last call; any thread.
  std::vector<std::string> TakeNotes();

 private:
  enum class Stage { Queued, Making, Made, HandedOver };
  struct Job {
    std::string name;
    Recipe make;
    Stage stage = Stage::Queued;
    std::optional<TextureData> picture;
  };

  void Work();
  std::optional<TextureData> Obtain(const Job& job);

  std::unique_ptr<PictureCache> cache_;  // before the worker, which uses it
  std::vector<Job> jobs_;  // fixed once made; the stages and pictures change under the lock
  std::mutex mutex_;
  std::condition_variable made_;
  std::deque<std::size_t> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
