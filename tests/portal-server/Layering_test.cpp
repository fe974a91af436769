// The portal server stays a program of its own: of the game it includes only the plain tables.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>

namespace {

TEST(PortalLayering, IncludesOnlyThePlainTablesOfTheGame) {
  const std::set<std::string> allowed = {"progress/Trophies.h", "progress/ScoreTables.h"};
  const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MURK_SOURCE_DIR "/portal-server")) {
    std::ifstream file(entry.path());
    std::string line;
    while (std::getline(file, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string included = match[1];
      ++checked;
      EXPECT_TRUE(included.starts_with("portal-server/") || allowed.contains(included))
          << entry.path() << " includes " << included;
    }
  }
  EXPECT_GT(checked, 20) << "the walk found the server's sources";
  // The plain tables themselves include nothing of the game but each other and the difficulty table.
  for (const std::string table : {"progress/Trophies.h", "progress/ScoreTables.h"}) {
    std::ifstream file(std::string(MURK_SOURCE_DIR "/") + table);
    std::string line;
    while (std::getline(file, line)) {
      std::smatch match;
      if (std::regex_search(line, match, include)) {
        EXPECT_EQ(match[1], "progress/Difficulty.h") << table;
      }
    }
  }
}

}  // namespace
