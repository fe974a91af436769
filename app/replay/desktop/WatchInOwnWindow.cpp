/*
 * Spawns the running executable a second time with arguments that name the replay, and logs either
 * outcome.
 */
#include "app/replay/WatchInOwnWindow.h"

#include <string>

#include "app/replay/desktop/ReapedChild.h"
#include "engine/core/Log.h"

namespace murk {

bool WatchInOwnWindow(const std::filesystem::path& replay, const std::filesystem::path& dataDir, const engine::Log& log) {
  std::error_code error;
  // On Linux this link leads to the running program, whatever folder or name it was started from.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    log.Error("replay: cannot find the game's own program to watch it: " + error.message());
    return false;
  }
  std::string problem;
  if (!StartReapedChild(self, {self.string(), "--data-dir", dataDir.string(), "--replay", replay.string()}, problem)) {
    log.Error("replay: cannot start the game to watch it: " + problem);
    return false;
  }
  log.Info("replay: watching " + replay.string() + " in a window of its own");
  // True says that the child was started, not that the replay played.
  return true;
}

}  // namespace murk
