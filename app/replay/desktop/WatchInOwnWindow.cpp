#include "app/replay/WatchInOwnWindow.h"

#include <spawn.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace murk {

void WatchInOwnWindow(const std::filesystem::path& replay, const std::filesystem::path& dataDir, const engine::Log& log) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return log.Error("replay: cannot find the game's own program to watch it: " + error.message());
  std::vector<std::string> words = {self.string(), "--data-dir", dataDir.string(), "--replay", replay.string()};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  if (const int failed = posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ))
    return log.Error("replay: cannot start the game to watch it: " + std::string(std::strerror(failed)));
  log.Info("replay: watching " + replay.string() + " in a window of its own");
}

}  // namespace murk
