#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "support/GameHarness.h"
#include "support/Processes.h"

namespace {

namespace fs = std::filesystem;

// The web build played in headless Chromium by drive.mjs: the menu, a run won on the way to the end
// screen, then a reload of the page that must find the store's keys kept, then two more visits with
// the page's storage refusing every write. Run once; the checks read what the game printed and the
// screenshots it took in the browser.
struct BrowserRun {
  fs::path dir;
  std::string printed;
  int exitCode = -1;
};

const BrowserRun& PlayedInTheBrowser() {
  static const BrowserRun run = [] {
    BrowserRun made;
    made.dir = murk::testing::FreshTempDir("browser-play");
    const std::string command = "node " + std::string(MURK_SOURCE_DIR) + "/tests/app/browser/drive.mjs " +
                                MURK_WEB_BUILD_DIR + " " + made.dir.string() + " " + MURK_BROWSER_DRIVER_DIR + " 2>&1";
    const int status = std::system(command.c_str());
    made.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(made.dir / "printed.txt");
    std::stringstream text;
    text << file.rdbuf();
    made.printed = text.str();
    return made;
  }();
  return run;
}

std::string Tail(const std::string& text) { return text.size() > 4000 ? text.substr(text.size() - 4000) : text; }

engine::TextureData Screenshot(const std::string& name) {
  std::string problem;
  auto picture = engine::ReadPng(PlayedInTheBrowser().dir / name, problem);
  if (!picture) ADD_FAILURE() << name << ": " << problem << "\n" << Tail(PlayedInTheBrowser().printed);
  return picture.value_or(engine::TextureData());
}

// Share of the pixels in the rows from `top` to `bottom` (fractions of the height) for which `is` holds.
template <class Test>
double ShareOfRows(const engine::TextureData& picture, double top, double bottom, Test is) {
  long hits = 0, all = 0;
  for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); ++y)
    for (int x = 0; x < picture.width; ++x, ++all) {
      const std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      hits += is(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
    }
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

TEST(BrowserPlay, PlaysFromTheMenuToTheEndScreenAndKeepsTheStoreOverAReload) {
  const BrowserRun& run = PlayedInTheBrowser();
  ASSERT_EQ(run.exitCode, 0) << Tail(run.printed);
  EXPECT_NE(run.printed.find("== play.cfg exit 0"), std::string::npos) << Tail(run.printed);
  EXPECT_NE(run.printed.find("== reload.cfg exit 0"), std::string::npos) << Tail(run.printed);
  // A write the browser refuses is kept for that visit only.
  EXPECT_NE(run.printed.find("== refused.cfg exit 0"), std::string::npos) << Tail(run.printed);
  EXPECT_NE(run.printed.find("== refused-reload.cfg exit 0"), std::string::npos) << Tail(run.printed);
  EXPECT_NE(run.printed.find("window: first frame shown"), std::string::npos) << Tail(run.printed);
  EXPECT_EQ(run.printed.find("pageerror:"), std::string::npos) << Tail(run.printed);
}

// The run won in the browser (replay.cfg), on the page's own frame times, verified by this build: the
// web build's and the desktop's maths give the run the same outcome.
TEST(BrowserPlay, ARunRecordedInTheBrowserVerifiesOnTheDesktop) {
  const fs::path replay = PlayedInTheBrowser().dir / "web-run.mrpl";
  ASSERT_TRUE(fs::exists(replay)) << Tail(PlayedInTheBrowser().printed);
  int exitCode = -1;
  const std::string verified = murk::testing::CaptureOutput(std::string(MURK_EXECUTABLE) + " --verify " + replay.string(), exitCode);
  EXPECT_EQ(exitCode, 0) << verified;
  EXPECT_NE(verified.find("\"matches\":true"), std::string::npos) << verified;
  EXPECT_NE(verified.find(" web\""), std::string::npos) << "recorded by the web build: " << verified;
  EXPECT_NE(verified.find("\"won\":true"), std::string::npos) << verified;
}

TEST(BrowserPlay, DrawsTheMenuTheMazeAndTheEndScreen) {
  for (const char* name : {"menu.png", "maze.png", "end.png"}) {
    SCOPED_TRACE(name);
    const engine::TextureData picture = Screenshot(name);
    ASSERT_GT(picture.width, 0);
    // Not one flat colour: something was drawn, dark and light.
    const double dark = ShareOfRows(picture, 0, 1, [](int r, int g, int b) { return r + g + b < 120; });
    const double light = ShareOfRows(picture, 0, 1, [](int r, int g, int b) { return r + g + b > 300; });
    EXPECT_GT(dark, 0.01);
    EXPECT_GT(light, 0.001);
  }
  // The end screen's score line: pale green letters across the middle, which neither the menu nor the
  // maze has there.
  const auto green = [](int r, int g, int b) { return g > r + 8 && g >= b; };
  EXPECT_GT(ShareOfRows(Screenshot("end.png"), 0.3, 0.5, green), 0.015);
  EXPECT_LT(ShareOfRows(Screenshot("maze.png"), 0.3, 0.5, green), 0.005);
}

}  // namespace
