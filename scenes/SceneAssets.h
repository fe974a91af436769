#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "scenes/level/Level.h"

namespace engine {
class Log;
}

namespace murk {

// Where the game's own files (levels/) are found.
struct SceneAssets {
  std::filesystem::path root;
  // Levels played instead of others, by name: a test room for "main", say.
  std::map<std::string, std::string, std::less<>> levelsInstead;
};

// The level played for `name`: itself, or the one played instead of it.
std::string PlayedLevel(const SceneAssets& assets, const std::string& name);
// Where the level file of that name is.
std::filesystem::path LevelFile(const SceneAssets& assets, const std::string& played);

// Loads levels/<name>.level, or the level played instead of it. A missing or malformed file is logged with its line and column and
// replaced by a small built-in room, so the scene always stands.
Level LoadLevelOrFallback(const SceneAssets& assets, const std::string& name, const engine::Log& log);

}  // namespace murk
