#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

// engine < platform < game < app: a folder may include only its own layer and the ones below.
int LayerOf(const std::string& topFolder) {
  static const std::map<std::string, int> layers = {
      {"engine", 0}, {"platform", 1}, {"progress", 2}, {"run", 2}, {"frontend", 2},
      {"controls", 2}, {"scenes", 2}, {"content", 2}, {"app", 3}};
  const auto found = layers.find(topFolder);
  return found == layers.end() ? -1 : found->second;
}

TEST(Layering, NoLayerIncludesAHigherOne) {
  const std::filesystem::path root = MURK_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*\"([a-z]+)/)");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto relative = std::filesystem::relative(entry.path(), root);
    const int layer = LayerOf(relative.begin()->string());
    const auto extension = entry.path().extension();
    if (layer < 0 || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream file(entry.path());
    std::string line;
    while (std::getline(file, line)) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const int included = LayerOf(match[1]);
      ++checked;
      EXPECT_LE(included, layer) << relative << " includes " << match[1] << "/";
    }
  }
  EXPECT_GT(checked, 20) << "the walk found the source tree";
}

}  // namespace
