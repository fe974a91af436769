/*
 * Loads levels by name through the fallback loader and watches what it logs. A broken or missing
 * level must give one log line and a room that can still be played, while the game's own level
 * must load in silence.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "scenes/SceneAssets.h"
#include "support/GameHarness.h"

namespace {

using ::testing::HasSubstr;

TEST(SceneAssetsTest, BrokenOrMissingLevelIsLoggedAndReplacedByAPlayableRoom) {
  const auto root = murk::testing::FreshTempDir("assets");
  std::filesystem::create_directories(root / "levels");
  // The unknown cell is on the fourth line of the file, the number the log has to give.
  std::ofstream(root / "levels" / "main.level") << "murklevel 1\ncell 2\ngrid\n#Q#\n";
  std::vector<std::string> lines;
  engine::Log log;
  log.SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

  for (const char* name : {"main", "missing"}) {
    // Each name must account for its own single line, so the first one's is dropped.
    lines.clear();
    const murk::Level level = murk::LoadLevelOrFallback({root}, name, log);
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_THAT(lines[0], HasSubstr(std::string(name) + ".level"));
    EXPECT_THAT(lines[0], HasSubstr("built-in room"));
    // Only the broken file has a line to point at; the missing one was never read.
    if (std::string(name) == "main") {
      EXPECT_THAT(lines[0], HasSubstr("line 4"));
    }
    EXPECT_FALSE(level.walls.empty());
    EXPECT_EQ(level.exits.size(), 1u);
    EXPECT_EQ(level.creatureSpawns.size(), 1u);
  }
  std::filesystem::remove_all(root);
}

TEST(SceneAssetsTest, TheGamesOwnLevelLoadsWithoutComplaint) {
  std::vector<std::string> lines;
  engine::Log log;
  log.SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const murk::Level level = murk::LoadLevelOrFallback({MURK_SOURCE_DIR}, "main", log);
  EXPECT_TRUE(lines.empty());
  EXPECT_GE(level.exits.size(), 10u);
}

}  // namespace
