#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Portal.h"
#include "support/GameHarness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using murk::testing::GameHarness;
using Lines = std::vector<std::string>;

TEST(ConsoleTest, PrefsSetGetListClear) {
  GameHarness harness;
  EXPECT_THAT(harness.Run({"prefs set Difficulty 3 int", "prefs set MouseSensitivity 0.25 float",
                           "prefs set NewsKey \"two words\" text", "prefs get Difficulty", "prefs get Nothing",
                           "prefs list"}),
              ElementsAre("Difficulty = 3 (int)", "Nothing is not stored", "Difficulty = 3 (int)",
                          "MouseSensitivity = 0.25 (float)", "NewsKey = \"two words\" (text)"));
  EXPECT_TRUE(harness.Run({"prefs clear", "prefs list"}).empty());
  EXPECT_FALSE(harness.game().console().failed());
}

TEST(ConsoleTest, BadCommandsPrintAnErrorAndFail) {
  const Lines bad = {"nonsense", "frames lots", "prefs set Key 1.5 int", "prefs set Key 1 colour",
                     "portal confused", "scene Nowhere", "fps 0", "timescale -1", "frames"};
  for (const std::string& line : bad) {
    GameHarness harness;
    const Lines printed = harness.RunLine(line);
    ASSERT_FALSE(printed.empty()) << line;
    EXPECT_THAT(printed.back(), HasSubstr("error: ")) << line;
    EXPECT_TRUE(harness.game().console().failed()) << line;
  }
}

TEST(ConsoleTest, FramesAndRunStepTheClock) {
  GameHarness harness;
  harness.Run({"frames 30", "fps 10", "run 2", "timescale 0", "run 5", "timescale 0.5", "frames 10"});
  const auto state = nlohmann::json::parse(harness.Run("state").at(0));
  EXPECT_NEAR(state["clock"].get<double>(), 0.5 + 2 + 0 + 0.5, 1e-9);
  EXPECT_EQ(state["timeScale"].get<double>(), 0.5);
  EXPECT_EQ(state["scene"], "");
}

TEST(ConsoleTest, EchoHelpAndQuit) {
  GameHarness harness;
  EXPECT_THAT(harness.Run("echo  hello   there "), ElementsAre("hello   there"));
  const Lines help = harness.Run("help");
  for (const char* command : {"scene", "frames", "run", "fps", "timescale", "prefs", "portal", "state", "echo",
                              "help", "quit"})
    EXPECT_THAT(help, ::testing::Contains(::testing::StartsWith(std::string(command) + " "))) << command;
  harness.Run("quit");
  EXPECT_TRUE(harness.game().app().quitRequested());
}

TEST(ConsoleTest, ExpectChecksWhatWasPrinted) {
  GameHarness harness;
  harness.Run({"echo the exit calls", "expect exit calls", "expect-not creature"});
  EXPECT_FALSE(harness.game().console().failed());
  harness.Run({"echo nothing", "expect exit"});
  EXPECT_TRUE(harness.game().console().failed());
}

TEST(ConsoleTest, PortalModesShapeTheAnswers) {
  GameHarness harness;
  std::vector<std::string> answers;
  auto ask = [&] {
    harness.game().host().portal.PortalCheckSession([&](murk::PortalAnswer answer) {
      answers.push_back(answer ? (*answer ? "true" : "false") : "absent");
    });
    harness.Run("frames 1");
  };
  for (const char* mode : {"signed-in", "signed-in-false", "signed-out", "failing"}) {
    harness.RunLine(std::string("portal ") + mode);
    ask();
  }
  EXPECT_THAT(answers, ElementsAre("true", "false", "absent", "true"));
}

// The executable itself: a script's failing line makes the exit code non-zero, after the script ran.
int RunExecutable(const std::string& script, std::string& output) {
  const auto dir = murk::testing::FreshTempDir("exe");
  const auto scriptPath = dir / "script.cfg";
  std::ofstream(scriptPath) << script;
  const std::string command = std::string(MURK_EXECUTABLE) + " --headless --seed 3 --data-dir " + (dir / "data").string() +
                              " --exec " + scriptPath.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  std::filesystem::remove_all(dir);
  return WEXITSTATUS(status);
}

TEST(ExecutableTest, ScriptsExitZeroOnlyWhenEveryLineWorked) {
  std::string output;
  EXPECT_EQ(RunExecutable("# a comment\necho one\nframes 2\n", output), 0);
  EXPECT_EQ(output, "one\n");
  output.clear();
  EXPECT_EQ(RunExecutable("echo before\nbogus\necho after\n", output), 1);
  EXPECT_THAT(output, HasSubstr("before\nerror: unknown command \"bogus\""));
  EXPECT_THAT(output, HasSubstr("after\n"));
}

TEST(ExecutableTest, StoreSurvivesARestart) {
  const auto dir = murk::testing::FreshTempDir("restart");
  const std::string base = std::string(MURK_EXECUTABLE) + " --headless --data-dir " + dir.string();
  ASSERT_EQ(std::system((base + " +\"prefs set Lost 41 int\" +quit >/dev/null").c_str()), 0);
  FILE* pipe = popen((base + " +\"prefs get Lost\" +quit").c_str(), "r");
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  EXPECT_STREQ(line, "Lost = 41 (int)\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
