#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace murk::testing {

// A source file, its path relative to the source root ('/' between folders).
struct SourceFile {
  std::string path;
  std::string text;
};

// Where each layer stands: a layer is a top folder, or a subfolder of a folder divided into parts
// (the engine's), whose loose files are a part of their own named by the folder. Layers compare by
// their folder's rank, then by their part's; a layer includes only itself and lower ranks, so two
// layers of one rank are peers that include neither of each other.
struct LayerRanks {
  std::map<std::string, std::pair<int, int>> ranks;
  std::set<std::string> dividedFolders;
};

// Each include, resolved as the compiler does with the source root as the include path (a quoted
// one first beside its file), whose file is another layer's that does not rank below the includer's,
// or whose file stands in a folder with no rank; and each file of a folder with no rank. Files of
// `freeFolders` may include anything. Includes of files outside `tree` (the system's) are left alone.
std::vector<std::string> LayerBreaches(const std::vector<SourceFile>& tree, const LayerRanks& layers,
                                       const std::set<std::string>& freeFolders);

// Every .h and .cpp file under `root`, but those of `skippedFolders` and hidden folders.
std::vector<SourceFile> ReadSourceTree(const std::string& root, const std::set<std::string>& skippedFolders);

}  // namespace murk::testing
