/*
 * Runs the built game as a separate process with one script and compares the whole text it prints.
 * Two runs with the same seed must match exactly, and a run with another seed must differ. Each
 * run has a data folder of its own, so nothing one run stores can reach the next.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace {

// The executable's whole output for a script, in a fresh data folder.
std::string Output(const std::string& arguments, const std::filesystem::path& script) {
  const auto dir = murk::testing::FreshTempDir("determinism");
  const std::string command = std::string(MURK_EXECUTABLE) + " --headless --data-dir " + dir.string() + " " +
                              arguments + " --exec " + script.string() + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  std::filesystem::remove_all(dir);
  return output;
}

TEST(DeterminismTest, SameSeedAndScriptGiveTheSameOutputLineForLine) {
  const auto dir = murk::testing::FreshTempDir("determinism-script");
  const auto script = dir / "run.cfg";
  std::ofstream(script) << "prefs set Difficulty 4 int\nprefs set Intro 1 int\nportal signed-in\nscene Main\n"
                           "axis Vertical 1\nrun 60\nstate\nprefs list\n";
  const std::string first = Output("--seed 11", script);
  EXPECT_EQ(first, Output("--seed 11", script));
  EXPECT_NE(first, Output("--seed 12", script)) << "the seed matters";
  // Two equal error messages would also pass the comparison above, so this makes sure the script
  // got as far as printing its state.
  EXPECT_NE(first.find("\"scene\":\"Main\""), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
