#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/console/Console.h"
#include "app/console/ConsoleCommands.h"

namespace murk {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The window's tables come after the game's: a command of a name taken before takes its place, in
// what runs and in what `help` lists.
TEST(CommandTablesTest, ALaterTablesCommandTakesTheNamesPlace) {
  std::vector<std::string> printed;
  Console console([&](std::string_view line) { printed.emplace_back(line); });
  console.Add(ConsoleCommands(console));
  engine::CommandTable game, window;
  game.Add({"frames", "frames N", "steps N frames", [&](const engine::CommandArgs&) { printed.push_back("stepped"); }});
  window.Add({"frames", "frames N", "waits N frames",
              [&](const engine::CommandArgs& args) { printed.push_back("waited " + args.Word(0)); }});
  console.Add(game);
  console.Add(window);

  EXPECT_TRUE(console.Execute("frames 3"));
  EXPECT_THAT(printed, ElementsAre("waited 3"));
  printed.clear();
  console.Execute("help");
  EXPECT_THAT(printed, Contains("frames N - waits N frames"));
  EXPECT_THAT(printed, Not(Contains("frames N - steps N frames")));
}

}  // namespace
}  // namespace murk
