#include "app/replay/WatchInOwnWindow.h"

#include "engine/core/Log.h"

namespace murk {

// The page is one game: a replay is watched with the desktop game's --replay.
bool WatchInOwnWindow(const std::filesystem::path& replay, const std::filesystem::path&, const engine::Log& log) {
  log.Info("replay: " + replay.string() + " is watched in the desktop game (murkhalls --replay FILE)");
  return false;
}

}  // namespace murk
