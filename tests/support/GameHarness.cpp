/*
 * Runs a real game without a window in its own temporary folder and collects what its console
 * prints. The constructor's callback appends each line to one growing list, which `Run` slices and
 * `LastStartingWith` searches backwards.
 */
#include "support/GameHarness.h"

#include <random>
#include <stdexcept>

namespace murk::testing {

std::filesystem::path FreshTempDir(const std::string& label) {
  std::random_device entropy;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("murk-" + label + "-" + std::to_string(entropy()) + std::to_string(entropy()));
  std::filesystem::create_directories(dir);
  return dir;
}

GameHarness::GameHarness(std::vector<std::string> arguments) : dataDir_(FreshTempDir("game")) {
  arguments.insert(arguments.begin(), {"--headless", "--seed", "1", "--data-dir", dataDir_.string()});
  std::string problem;
  const auto options = ParseOptions(arguments, problem);
  if (!options) throw std::invalid_argument(problem);
  game_ = std::make_unique<Game>(*options, [this](std::string_view line) { output_.emplace_back(line); });
}

GameHarness::~GameHarness() {
  // The game goes first, so nothing of it still uses the folder being deleted.
  game_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

std::vector<std::string> GameHarness::Run(const std::vector<std::string>& lines) {
  const std::size_t first = output_.size();
  for (const std::string& line : lines) game_->console().Execute(line);
  return {output_.begin() + static_cast<long>(first), output_.end()};
}

std::string GameHarness::LastStartingWith(const std::string& prefix) const {
  for (auto line = output_.rbegin(); line != output_.rend(); ++line)
    if (line->rfind(prefix, 0) == 0) return *line;
  return "";
}

}  // namespace murk::testing
