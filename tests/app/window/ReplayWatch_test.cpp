#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "progress/ReplayFile.h"
#include "support/GameHarness.h"
#include "support/Processes.h"
#include "support/RunBot.h"

namespace {

namespace fs = std::filesystem;
using murk::testing::kModeRuns;

// Each mode's won and lost run, recorded headless by input alone, then watched in the real window on
// a virtual display: at 8x for a second, then from its middle, then from its end, photographed each
// time. The end it shows is the one the run reached.
constexpr const char* kWatch = R"(replay speed 8
run 1
screenshot {dir}/{name}-early.png
replay seek 0.5
frames 2
screenshot {dir}/{name}-middle.png
replay seek 1
frames 3
state
screenshot {dir}/{name}-end.png
)";

std::string Filled(std::string text, const fs::path& dir, const std::string& name) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.string());
  for (std::size_t at; (at = text.find("{name}")) != std::string::npos;) text.replace(at, 6, name);
  return text;
}


TEST(ReplayWatchTest, EachModesWonAndLostRunPlaysBackInTheWindowToItsEnd) {
  const fs::path dir = murk::testing::FreshTempDir("replay-watch");
  for (const murk::testing::ModeRun& mode : kModeRuns) {
    murk::testing::GameHarness harness({"--level", mode.level, "--seed", "5"});
    const fs::path file = dir / (std::string(mode.name) + ".mrpl");
    fs::copy_file(murk::testing::PlayedReplay(harness, mode), file);
    std::string problem;
    const murk::ReplayResult result = murk::ReadReplayFile(file, problem)->result;
    std::ofstream(dir / "watch.cfg") << Filled(kWatch, dir, mode.name);
    // Leaks are not checked in the child: the display and GL drivers keep allocations of their own.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' " +
        std::string(MURK_EXECUTABLE) + " --data-dir " + (dir / "data").string() + " --replay " + file.string() +
        " --exec " + (dir / "watch.cfg").string() + " 2>&1";
    int exitCode = -1;
    const std::string output = murk::testing::CaptureOutput(command, exitCode);
    EXPECT_EQ(exitCode, 0) << mode.name << "\n" << output;
    EXPECT_EQ(output.find("error:"), std::string::npos) << mode.name << "\n" << output;
    EXPECT_NE(output.find("\"ended\":true"), std::string::npos) << mode.name;
    const std::string shown = result.won ? "\"active\":true,\"name\":\"endScreen\"" : "\"active\":true,\"name\":\"failPanel\"";
    EXPECT_NE(output.find(shown), std::string::npos) << mode.name;
    if (result.won) {
      EXPECT_NE(output.find("Score: " + std::to_string(result.score)), std::string::npos) << mode.name;
    }
    for (const char* moment : {"early", "middle", "end"})
      EXPECT_TRUE(fs::exists(dir / (std::string(mode.name) + "-" + moment + ".png"))) << mode.name << " " << moment;
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
