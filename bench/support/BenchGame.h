#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Game.h"

namespace murk::bench {

// A headless game for a benchmark, always seeded alike, in a fresh data folder of its own under the
// temporary folder that goes with it; `portal` as `--portal` takes it.
class BenchGame {
 public:
  explicit BenchGame(const std::string& folder, std::optional<std::string> portal = {})
      : dataDir_(std::filesystem::temp_directory_path() / folder) {
    std::filesystem::remove_all(dataDir_);
    Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir_;
    options.portal = std::move(portal);
    game_ = std::make_unique<Game>(options, [](std::string_view) {});
  }
  ~BenchGame() {
    game_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  Game& game() { return *game_; }
  void Run(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) game_->console().Execute(line);
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<Game> game_;
};

}  // namespace murk::bench
