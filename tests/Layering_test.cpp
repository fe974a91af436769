#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Each source folder's rank: a folder includes only itself and folders of a lower rank, so the
// order is one way. Folders of one rank are peers and include neither of each other.
//   engine < platform, content < progress < controls < run, frontend < scenes, portal-server < app
// (the game runs the portal server's code in-process; the server's own test keeps it free of the game)
const std::map<std::string, int>& Ranks() {
  static const std::map<std::string, int> ranks = {
      {"engine", 0},   {"platform", 1}, {"content", 1},  {"progress", 2}, {"controls", 3},
      {"run", 4},      {"frontend", 4}, {"scenes", 5},   {"app", 6},      {"portal-server", 5}};
  return ranks;
}

// Folders that are no layer of the game: tests and benchmarks may include any layer, and the rest
// hold no game code.
const std::set<std::string> kOutsideTheLayers = {"tests", "bench", "build", "cmake", "demo", "docs", "levels",
                                                 "scripts", "settings"};

bool IsSource(const std::filesystem::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

TEST(Layering, EachFolderIncludesOnlyItselfAndLowerRanks) {
  const std::filesystem::path root = MURK_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*\"([a-z-]+)/)");
  int checked = 0;
  for (auto entry = std::filesystem::recursive_directory_iterator(root); entry != decltype(entry)(); ++entry) {
    const auto relative = std::filesystem::relative(entry->path(), root);
    const std::string folder = relative.begin()->string();
    if (kOutsideTheLayers.contains(folder) || folder.starts_with(".")) {
      entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !IsSource(entry->path()) || relative.begin() == std::prev(relative.end())) continue;
    const auto rank = Ranks().find(folder);
    if (rank == Ranks().end()) {
      ADD_FAILURE() << relative << ": the folder " << folder << " has no rank";
      continue;
    }
    std::ifstream file(entry->path());
    std::string line;
    while (std::getline(file, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, include) || match[1] == folder) continue;
      const auto included = Ranks().find(match[1]);
      ++checked;
      EXPECT_TRUE(included != Ranks().end() && included->second < rank->second)
          << relative << " includes " << match[1] << "/";
    }
  }
  EXPECT_GT(checked, 100) << "the walk found the source tree";
}

}  // namespace
