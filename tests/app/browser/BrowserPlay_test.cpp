#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/png/PngFile.h"
#include "support/GameHarness.h"
#include "support/Processes.h"

namespace {

namespace fs = std::filesystem;

// The web build played in headless Chromium by drive.mjs (the browser.drive fixture, run once before
// these checks): what the game printed in each visit and the pictures it made are in its folder.
struct BrowserRun {
  fs::path dir;
  std::string printed;
};

const BrowserRun& PlayedInTheBrowser() {
  static const BrowserRun run = [] {
    BrowserRun made;
    made.dir = MURK_BROWSER_OUT_DIR;
    std::ifstream file(made.dir / "printed.txt");
    std::stringstream text;
    text << file.rdbuf();
    made.printed = text.str();
    return made;
  }();
  return run;
}

bool Printed(const std::string& line) { return PlayedInTheBrowser().printed.find(line) != std::string::npos; }

// The number in the first printed line that starts with `prefix`, right after it; -1 when none.
long NumberAfter(const std::string& prefix) {
  const std::string& text = PlayedInTheBrowser().printed;
  const std::size_t at = text.find(prefix);
  if (at == std::string::npos) return -1;
  return std::strtol(text.c_str() + at + prefix.size(), nullptr, 10);
}

// The rest of the first printed line that starts with `prefix`; empty when none.
std::string LineAfter(const std::string& prefix) {
  const std::string& text = PlayedInTheBrowser().printed;
  const std::size_t at = text.find(prefix);
  if (at == std::string::npos) return "";
  const std::size_t from = at + prefix.size();
  return text.substr(from, text.find('\n', from) - from);
}

std::string Tail(const std::string& text) { return text.size() > 4000 ? text.substr(text.size() - 4000) : text; }

engine::TextureData Screenshot(const std::string& name) {
  std::string problem;
  auto picture = engine::ReadPng(PlayedInTheBrowser().dir / name, problem);
  if (!picture) ADD_FAILURE() << name << ": " << problem << "\n" << Tail(PlayedInTheBrowser().printed);
  return picture.value_or(engine::TextureData());
}

// Share of the pixels in the box (fractions of the width and height) for which `is` holds.
template <class Test>
double ShareOfBox(const engine::TextureData& picture, double left, double right, double top, double bottom, Test is) {
  long hits = 0, all = 0;
  for (int y = static_cast<int>(top * picture.height); y < static_cast<int>(bottom * picture.height); ++y)
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x, ++all) {
      const std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      hits += is(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
    }
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

// Share of the pixels in the rows from `top` to `bottom` (fractions of the height) for which `is` holds.
template <class Test>
double ShareOfRows(const engine::TextureData& picture, double top, double bottom, Test is) {
  return ShareOfBox(picture, 0, 1, top, bottom, is);
}

TEST(BrowserPlay, PlaysFromTheMenuToTheEndScreenAndKeepsTheStoreOverAReload) {
  const BrowserRun& run = PlayedInTheBrowser();
  ASSERT_FALSE(run.printed.empty()) << "the browser was not driven";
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

// Cold, the page comes over the wire compressed (brotli beside each file) with its fonts cut down.
TEST(BrowserPlay, AColdLoadTakesUnderOneAndAHalfMegabytesOnTheWire) {
  const long bytes = NumberAfter("== cold load: ");
  ASSERT_GT(bytes, 0) << Tail(PlayedInTheBrowser().printed);
  EXPECT_LT(bytes, 1500000);
}

TEST(BrowserPlay, F12DownloadsTheScreenshotAsAPicture) {
  EXPECT_TRUE(Printed("== F12 downloaded screenshot-")) << Tail(PlayedInTheBrowser().printed);
  const engine::TextureData picture = Screenshot("f12.png");
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
}

TEST(BrowserPlay, TheClickThatStartsPlayLocksThePointerAndALostLockPausesTheRun) {
  EXPECT_TRUE(Printed("== pointer lock: locked by the starting click")) << Tail(PlayedInTheBrowser().printed);
  EXPECT_TRUE(Printed("== pointer lock: the lost lock paused the run")) << Tail(PlayedInTheBrowser().printed);
  EXPECT_TRUE(Printed("== pointer lock: after a press and Resume the run is going")) << Tail(PlayedInTheBrowser().printed);
}

// One tab writes the store; the other says so on screen, follows what the first stores, and its own
// worse win leaves the best alone.
TEST(BrowserPlay, TwoTabsKeepTheBestScore) {
  EXPECT_TRUE(Printed("== two tabs: the second exit 0; the store's best i1000001")) << Tail(PlayedInTheBrowser().printed);
}

TEST(BrowserPlay, SignsInAndSyncsAgainstThePagesOwnPortal) {
  EXPECT_TRUE(Printed("== portal-sign-in.cfg exit 0")) << Tail(PlayedInTheBrowser().printed);
  EXPECT_FALSE(Printed("127.0.0.1:8470")) << "the page asked the desktop's default portal";
}

// The headset view: the two eyes' pictures side by side, each lens round in black.
TEST(BrowserPlay, AVrVisitByGazeAloneDrawsBothEyesAndReachesTheMenu) {
  EXPECT_TRUE(Printed("== VR by gaze reached the menu")) << Tail(PlayedInTheBrowser().printed);
  const engine::TextureData picture = Screenshot("vr.png");
  ASSERT_GT(picture.width, 0);
  const auto black = [](int r, int g, int b) { return r + g + b < 6; };
  const auto lit = [](int r, int g, int b) { return r + g + b >= 6; };
  // Black corners and a black notch between the lenses at the top; something drawn in each lens.
  for (const double left : {0.0, 0.97})
    for (const double top : {0.0, 0.95}) EXPECT_GT(ShareOfBox(picture, left, left + 0.03, top, top + 0.05, black), 0.9);
  EXPECT_GT(ShareOfBox(picture, 0.49, 0.51, 0, 0.03, black), 0.9);
  const double leftLens = ShareOfBox(picture, 0.15, 0.35, 0.4, 0.6, lit);
  const double rightLens = ShareOfBox(picture, 0.65, 0.85, 0.4, 0.6, lit);
  EXPECT_GT(leftLens, 0.5);
  EXPECT_GT(rightLens, 0.5);
}

// The first tap asks for the motion sensors where the browser wants that; then they turn the head.
TEST(BrowserPlay, APhonesMotionTurnsTheHeadOnceTheFirstTapAskedForIt) {
  EXPECT_TRUE(Printed("[phone] log: page: the device's motion sensors: granted")) << Tail(PlayedInTheBrowser().printed);
  EXPECT_GT(NumberAfter("== phone motion turned the head "), 5) << Tail(PlayedInTheBrowser().printed);
}

// A phone's canvas is drawn at most at a 1280x720 frame's pixels, and never below its CSS size.
TEST(BrowserPlay, APhonesCanvasIsDrawnAtNoMorePixelsThanA720pFrame) {
  const std::string& text = PlayedInTheBrowser().printed;
  const std::size_t at = text.find("== phone canvas ");
  ASSERT_NE(at, std::string::npos) << Tail(text);
  int width = 0, height = 0, cssWidth = 0, cssHeight = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + at, "== phone canvas %dx%d for %dx%d", &width, &height, &cssWidth, &cssHeight), 4);
  EXPECT_EQ(cssWidth, 390);
  EXPECT_LE(static_cast<long>(width) * height, 1280L * 720);
  EXPECT_GT(width, cssWidth);
  EXPECT_GT(height, cssHeight);
}

// A phone's run in either mode played by fingers on the page alone (the console only sets it up and
// reads the state): the stick walks the body and never turns it, though the finger starts in the look
// pad's half; the run control runs while held, beside the stick's thumb; the pad turns the view; the
// on-screen pause pauses and Resume resumes.
TEST(BrowserPlay, APhoneRunPlaysByTouchAloneInEitherMode) {
  for (const std::string mode : {"Main", "Deaf"}) {
    SCOPED_TRACE(mode);
    const std::string said = "== touch " + mode + ": ";
    double moved = -1, turned = -1;
    ASSERT_EQ(std::sscanf(LineAfter(said + "the stick ").c_str(), "moved the body %lf m and turned it %lf", &moved, &turned), 2)
        << Tail(PlayedInTheBrowser().printed);
    EXPECT_GT(moved, 1);
    EXPECT_LT(turned, 0.5) << "a drag on the stick looked";
    EXPECT_EQ(LineAfter(said + "with the run control held "), "walking false, let go walking true");
    ASSERT_EQ(std::sscanf(LineAfter(said + "the look pad ").c_str(), "turned the body %lf degrees and moved it %lf", &turned, &moved), 2);
    EXPECT_GT(turned, 20);
    EXPECT_LT(moved, 0.05);
    EXPECT_EQ(LineAfter(said + "the pause control: "), "paused true, time scale 0");
    EXPECT_EQ(LineAfter(said + "Resume: "), "paused false, time scale 1");
  }
}

}  // namespace
