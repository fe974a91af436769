/*
 * Turns a level's name into a Level ready to build: the name is swapped through levelsInstead,
 * made into a path under levels/ and read, and a room written into this source steps in when
 * reading fails.
 */
#include "scenes/SceneAssets.h"

#include <variant>

#include "engine/core/Log.h"
#include "scenes/level/LevelLoader.h"

namespace murk {
namespace {

// One room with a start, a creature place and an exit: enough to play when a level file is broken.
constexpr const char* kFallbackLevel = R"(murklevel 1
cell 2
floor 0
ceiling 3
grid
#########
#.......#
#.......#
#.......#
#########
end
start 3 0 5 -90
creature 13 0 3 90
exit 1 15.4 0 5 90
light 9 2.8 5 1 0.86 0.62 1.4 9
)";

}  // namespace

std::string PlayedLevel(const SceneAssets& assets, const std::string& name) {
  // One lookup only: a replacement's name is not looked up in turn, so two levels may stand in for
  // each other.
  const auto instead = assets.levelsInstead.find(name);
  return instead == assets.levelsInstead.end() ? name : instead->second;
}

std::filesystem::path LevelFile(const SceneAssets& assets, const std::string& played) {
  return assets.root / "levels" / (played + ".level");
}

Level LoadLevelOrFallback(const SceneAssets& assets, const std::string& name, const engine::Log& log) {
  const auto path = LevelFile(assets, PlayedLevel(assets, name));
  LevelResult loaded = LoadLevelFile(path);
  if (auto* level = std::get_if<Level>(&loaded)) return std::move(*level);
  log.Error("level: " + path.string() + ": " + std::get<LevelError>(loaded).Describe() +
            "; playing a built-in room instead");
  // The built-in text goes through the ordinary parser, so keep it well formed: an error here
  // would make std::get throw.
  LevelResult fallback = LoadLevel(kFallbackLevel);
  return std::get<Level>(std::move(fallback));
}

}  // namespace murk
