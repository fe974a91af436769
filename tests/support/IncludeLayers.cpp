#include "support/IncludeLayers.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace murk::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Folders(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& part : fs::path(path)) parts.push_back(part.string());
  parts.pop_back();  // the file's own name
  return parts;
}

// The layer a file belongs to: its top folder, or for a divided folder the subfolder (loose files:
// the folder itself). Empty for a loose file of the root.
std::string LayerOf(const std::string& path, const LayerRanks& layers) {
  const auto folders = Folders(path);
  if (folders.empty()) return "";
  if (folders.size() > 1 && layers.dividedFolders.contains(folders[0])) return folders[0] + "/" + folders[1];
  return folders[0];
}

// The file an include names, as the compiler finds it: a quoted one beside the including file first,
// then (both forms) under the source root; lexically normalised. None when the tree has no such file.
std::optional<std::string> Resolve(const std::string& includer, bool quoted, const std::string& named,
                                   const std::set<std::string>& files) {
  std::vector<fs::path> bases;
  if (quoted) bases.push_back(fs::path(includer).parent_path());
  bases.emplace_back();
  for (const auto& base : bases) {
    const std::string candidate = (base / named).lexically_normal().generic_string();
    if (files.contains(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> LayerBreaches(const std::vector<SourceFile>& tree, const LayerRanks& layers,
                                       const std::set<std::string>& freeFolders) {
  std::set<std::string> files;
  for (const auto& file : tree) files.insert(file.path);
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<std::string> breaches;
  for (const auto& file : tree) {
    const std::string layer = LayerOf(file.path, layers);
    if (layer.empty() || freeFolders.contains(Folders(file.path)[0])) continue;
    const auto rank = layers.ranks.find(layer);
    if (rank == layers.ranks.end()) {
      breaches.push_back(file.path + ": " + layer + "/ has no rank");
      continue;
    }
    std::istringstream lines(file.text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
      if (!std::regex_search(line, match, include)) continue;
      const auto included = Resolve(file.path, match[1] == "\"", match[2], files);
      if (!included) continue;
      const std::string includedLayer = LayerOf(*included, layers);
      if (includedLayer == layer) continue;
      const auto includedRank = layers.ranks.find(includedLayer);
      if (includedRank == layers.ranks.end() || !(includedRank->second < rank->second))
        breaches.push_back(file.path + " includes " + *included);
    }
  }
  return breaches;
}

std::vector<SourceFile> ReadSourceTree(const std::string& root, const std::set<std::string>& skippedFolders) {
  std::vector<SourceFile> tree;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    const std::string relative = fs::relative(entry->path(), root).generic_string();
    const std::string name = entry->path().filename().string();
    if (entry->is_directory() && (name.starts_with(".") || skippedFolders.contains(relative))) {
      entry.disable_recursion_pending();
      continue;
    }
    const auto extension = entry->path().extension();
    if (!entry->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry->path());
    std::stringstream text;
    text << in.rdbuf();
    tree.push_back({relative, text.str()});
  }
  return tree;
}

}  // namespace murk::testing
