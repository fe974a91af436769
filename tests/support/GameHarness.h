#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"

namespace murk::testing {

// A headless game in a fresh data folder, its console output kept line by line.
class GameHarness {
 public:
  explicit GameHarness(std::vector<std::string> arguments = {});
  ~GameHarness();

  // Runs console lines; returns the lines they printed.
  std::vector<std::string> Run(const std::vector<std::string>& lines);
  std::vector<std::string> Run(const char* line) { return Run(std::vector<std::string>{line}); }
  std::vector<std::string> RunLine(const std::string& line) { return Run(std::vector<std::string>{line}); }
  // The last printed line that starts with `prefix`, or "".
  std::string LastStartingWith(const std::string& prefix) const;

  Game& game() { return *game_; }
  const std::vector<std::string>& output() const { return output_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::vector<std::string> output_;
  std::unique_ptr<Game> game_;
};

// A fresh, empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path FreshTempDir(const std::string& label);

}  // namespace murk::testing
