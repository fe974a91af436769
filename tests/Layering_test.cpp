#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/IncludeLayers.h"

namespace murk::testing {
namespace {

// Each layer's rank (docs/ARCHITECTURE.md, engine/README.md): a layer includes only itself and lower
// ranks, so the order is one way; layers of one rank are peers and include neither of each other.
//   engine < platform, content < progress < controls < run, frontend < scenes, portal-server < app
// (the game runs the portal server's code in-process; the server's own test keeps it free of the game)
// Within the engine, its loose files (`Engine`, the frame loop) stand above every subfolder:
//   core < assets, routine, input < scene < anim, physics, ui < render < audio, window < Engine
const LayerRanks& Layers() {
  static const LayerRanks layers = {
      .ranks = {{"engine/core", {0, 0}},    {"engine/assets", {0, 1}},  {"engine/routine", {0, 1}},
                {"engine/input", {0, 1}},   {"engine/scene", {0, 2}},   {"engine/anim", {0, 3}},
                {"engine/physics", {0, 3}}, {"engine/ui", {0, 3}},      {"engine/render", {0, 4}},
                {"engine/audio", {0, 5}},   {"engine/window", {0, 5}},  {"engine", {0, 6}},
                {"platform", {1, 0}},       {"content", {1, 0}},        {"progress", {2, 0}},
                {"controls", {3, 0}},       {"run", {4, 0}},            {"frontend", {4, 0}},
                {"scenes", {5, 0}},         {"portal-server", {5, 0}},  {"app", {6, 0}}},
      .dividedFolders = {"engine"}};
  return layers;
}

// Folders that are no layer of the game: tests and benchmarks may include any layer, and the rest
// hold no game code.
const std::set<std::string> kFreeFolders = {"tests", "bench", "cmake", "demo", "docs", "levels", "scripts", "settings"};

// A small tree: a file of each layer a case plants an include in, and the headers they may name.
std::vector<SourceFile> TreeWith(const std::string& path, const std::string& text) {
  std::vector<SourceFile> tree = {{"engine/Engine.h", ""},          {"engine/core/Clock.h", ""},
                                  {"engine/core/Clock.cpp", ""},    {"engine/scene/Scene.h", ""},
                                  {"engine/render/Camera.h", ""},   {"engine/ui/Canvas.h", ""},
                                  {"progress/Difficulty.h", ""},    {"run/Player.h", ""},
                                  {"run/Player.cpp", ""},           {"frontend/Menu.h", ""},
                                  {"tests/support/RunScene.h", ""}, {"app/Game.h", ""}};
  for (auto& file : tree)
    if (file.path == path) file.text = text;
  if (std::none_of(tree.begin(), tree.end(), [&](const SourceFile& file) { return file.path == path; }))
    tree.push_back({path, text});
  return tree;
}

struct IncludeCase {
  std::string file;
  std::string line;
  std::vector<std::string> breaches;
};

TEST(Layering, AnIncludeUpOrAcrossIsABreachInEveryFormTheCompilerReads) {
  const std::vector<IncludeCase> cases = {
      {"engine/core/Clock.cpp", R"(#include "run/Player.h")", {"engine/core/Clock.cpp includes run/Player.h"}},
      {"engine/core/Clock.cpp", R"(#include <run/Player.h>)", {"engine/core/Clock.cpp includes run/Player.h"}},
      {"engine/core/Clock.cpp", R"(#include "../../run/Player.h")", {"engine/core/Clock.cpp includes run/Player.h"}},
      {"engine/core/Clock.cpp", R"(#include "engine/../run/Player.h")", {"engine/core/Clock.cpp includes run/Player.h"}},
      {"engine/core/Clock.cpp", R"(  #  include   "./../../run/./Player.h" // a comment)",
       {"engine/core/Clock.cpp includes run/Player.h"}},
      // the engine's own parts
      {"engine/core/Clock.cpp", R"(#include "../scene/Scene.h")", {"engine/core/Clock.cpp includes engine/scene/Scene.h"}},
      {"engine/core/Clock.cpp", R"(#include "engine/Engine.h")", {"engine/core/Clock.cpp includes engine/Engine.h"}},
      {"engine/ui/Canvas.h", R"(#include "engine/render/Camera.h")", {"engine/ui/Canvas.h includes engine/render/Camera.h"}},
      // peers, an unranked folder, a folder with no rank
      {"run/Player.cpp", R"(#include "frontend/Menu.h")", {"run/Player.cpp includes frontend/Menu.h"}},
      {"run/Player.cpp", R"(#include "../tests/support/RunScene.h")", {"run/Player.cpp includes tests/support/RunScene.h"}},
      {"attic/Old.cpp", R"(#include <vector>)", {"attic/Old.cpp: attic/ has no rank"}},
      {"engine/net/Socket.cpp", "", {"engine/net/Socket.cpp: engine/net/ has no rank"}},
      // what may stand: itself, lower ranks in any form, the system's headers, lines that are no include
      {"run/Player.cpp", R"(#include "Player.h")", {}},
      {"run/Player.cpp", R"(#include "../progress/Difficulty.h")", {}},
      {"run/Player.cpp", R"(#include <engine/core/Clock.h>)", {}},
      {"engine/render/Camera.h", R"(#include "../ui/Canvas.h")", {}},
      {"engine/Engine.h", R"(#include "engine/scene/Scene.h")", {}},
      {"engine/core/Clock.cpp", "#include <vector>\n#include \"Clock.h\"\n#include \"Missing.h\"", {}},
      {"engine/core/Clock.cpp", R"(// #include "run/Player.h")", {}},
      {"tests/support/RunScene.h", R"(#include "app/Game.h")", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayerBreaches(TreeWith(c.file, c.line), Layers(), kFreeFolders), c.breaches) << c.file << ": " << c.line;
}

TEST(Layering, TheTreeKeepsEveryLayerToItselfAndLowerRanks) {
  const auto tree = ReadSourceTree(MURK_SOURCE_DIR, {"build"});
  EXPECT_EQ(LayerBreaches(tree, Layers(), kFreeFolders), std::vector<std::string>{});
  EXPECT_GT(tree.size(), 500u) << "the walk found the source tree";
}

}  // namespace
}  // namespace murk::testing
