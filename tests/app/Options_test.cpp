/*
 * Checks the command line at two levels: ParseOptions called directly with argument lists, and the
 * built program run with --help. A refused list gives no options and leaves the reason in the
 * `problem` string passed in.
 */
#include "app/Options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

TEST(OptionsTest, WholeNumbersHelpAndFolders) {
  struct Case {
    std::vector<std::string> arguments;
    bool parses;
    std::string problem;
  };
  // The largest seed is 2^64 - 1, so 18446744073709551615 parses and the next number up does not.
  // A level's replacement must be a plain name: parent steps and absolute paths are refused, as is
  // an empty name before the equals sign.
  const std::vector<Case> cases = {
      {{"--help"}, true, ""},
      {{"-h", "--headless"}, true, ""},
      {{"--seed", "-1"}, true, ""},
      {{"--seed", "18446744073709551615"}, true, ""},
      {{"--seed", "18446744073709551616"}, false, "--seed needs a whole number"},
      {{"--seed", "1.5"}, false, "--seed needs a whole number"},
      {{"--data-dir", ""}, false, "--data-dir needs a folder"},
      {{"--data-dir", "here"}, true, ""},
      {{"--bogus"}, false, "unknown argument"},
      {{"--level", "main=open_room"}, true, ""},
      {{"--level", "main"}, false, "--level is NAME=OTHER"},
      {{"--level", "main=../../etc/passwd"}, false, "--level is NAME=OTHER"},
      {{"--level", "main=/tmp/room"}, false, "--level is NAME=OTHER"},
      {{"--level", "=room"}, false, "--level is NAME=OTHER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::string problem;
    const auto options = murk::ParseOptions(c.arguments, problem);
    EXPECT_EQ(options.has_value(), c.parses);
    EXPECT_THAT(problem, HasSubstr(c.problem));
  }
  std::string problem;
  EXPECT_TRUE(murk::ParseOptions({"--help"}, problem)->help);
  // -1 wraps round to the largest unsigned 64-bit value.
  EXPECT_EQ(murk::ParseOptions({"--seed", "-1"}, problem)->seed, 18446744073709551615u);
  EXPECT_EQ(murk::ParseOptions({"--level", "main=open_room"}, problem)->levels.at("main"), "open_room");
}

// The usage line, then a line for every option the usage names, saying what it does.
TEST(OptionsTest, HelpPrintsTheUsageAndWhatEachOptionDoes) {
  FILE* pipe = popen((std::string(MURK_EXECUTABLE) + " --help 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
  // Searching backwards from position 0 can only match at the very start, so the usage must be the
  // first thing printed.
  ASSERT_EQ(output.rfind(std::string(murk::kUsage) + "\n", 0), 0u) << output;
  for (const char* option : {"--help", "--headless", "--data-dir", "--seed", "--platform", "--audio-file", "--portal",
                             "--level", "--exec", "+command"}) {
    // The line break and two spaces find the option's own line, not its mention in the usage.
    const std::size_t line = output.find("\n  " + std::string(option));
    ASSERT_NE(line, std::string::npos) << option << " has no line of its own";
    const std::string text = output.substr(line + 1, output.find('\n', line + 1) - line - 1);
    // For "--seed", 6 characters long, the line must exceed 26, indentation included, so a bare
    // name fails.
    EXPECT_GT(text.size(), std::string(option).size() + 20) << option << " is not described: " << text;
  }
}

}  // namespace
