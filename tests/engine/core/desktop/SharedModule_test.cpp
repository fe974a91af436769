#include "engine/core/SharedModule.h"

#include <gtest/gtest.h>

#include "app/desktop/net/NetModule.h"
#include "app/window/desktop/WindowModule.h"
#include "engine/audio/desktop/SoundModule.h"
#include "probe/ProbeModule.h"

namespace engine {
namespace {

TEST(ModuleTable, TakesOnlyTheTableItWasBuiltWith) {
  const ModuleTableHeader wanted{.version = 3, .size = 40};
  struct Case {
    ModuleTableHeader found;
    bool taken;
  };
  const Case cases[] = {
      {{.version = 3, .size = 40}, true},
      {{.version = 2, .size = 40}, false},   // an entry changed its signature
      {{.version = 3, .size = 32}, false},   // an entry was added, the number not raised
      {{.version = 4, .size = 48}, false},   // a newer module than the program
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(CheckModuleTable("sound", c.found, wanted, problem), c.taken) << c.found.version << " " << c.found.size;
    if (!c.taken) {
      EXPECT_NE(problem.find("the sound module is stale"), std::string::npos) << problem;
      EXPECT_NE(problem.find("version " + std::to_string(c.found.version)), std::string::npos) << problem;
    }
  }
}

// The modules' own tables (linked in here with their parts) pass the executable's check.
TEST(ModuleTable, EachModuleHandsOverTheTableTheExecutableWants) {
  std::string problem;
  EXPECT_NE(CheckedModuleTable<murk::WindowModule>(&murk_window_module, "window", problem), nullptr) << problem;
  EXPECT_NE(CheckedModuleTable<SoundModule>(&murk_sound_module, "sound", problem), nullptr) << problem;
  EXPECT_NE(CheckedModuleTable<murk::NetModule>(&murk_net_module, "net", problem), nullptr) << problem;
}

// The probe modules are built beside the test program, where a module is looked for first.
TEST(ModuleTable, LoadsACurrentModuleAndRefusesAStaleOne) {
  std::string problem;
  const ProbeModule* current = FindModuleTable<ProbeModule>("current_probe", problem);
  ASSERT_NE(current, nullptr) << problem;
  EXPECT_EQ(current->answer(), 42);

  EXPECT_EQ(FindModuleTable<ProbeModule>("stale_probe", problem), nullptr);
  EXPECT_EQ(problem,
            "the stale_probe module is stale (its table is version 1, " + std::to_string(sizeof(ProbeModule)) +
                " bytes; this build wants version 2, " + std::to_string(sizeof(ProbeModule)) +
                " bytes): rebuild it with the game");

  EXPECT_EQ(FindModuleTable<ProbeModule>("missing_probe", problem), nullptr);
  EXPECT_NE(problem.find("cannot load the missing_probe module"), std::string::npos) << problem;
}

}  // namespace
}  // namespace engine
