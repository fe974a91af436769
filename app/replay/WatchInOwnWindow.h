#pragma once

#include <filesystem>

namespace engine {
class Log;
}

namespace murk {

// Starts the game again beside this one to watch `replay` in a window of its own (`--replay`), with
// the same data folder, whose store it leaves alone; false, said on `log`, when it cannot.
bool WatchInOwnWindow(const std::filesystem::path& replay, const std::filesystem::path& dataDir, const engine::Log& log);

}  // namespace murk
