#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/png/PngFile.h"
#include "support/GameHarness.h"
#include "support/Processes.h"
#include "support/PictureFiles.h"

namespace {

namespace fs = std::filesystem;

// The real windowed game on a virtual display of its own, playing a short script that photographs
// the maze before the creature comes, while it is seen, after it has vanished, the fail panel once a
// creature has been watched too long, the exit of a retry and the end screen of its win. Run once;
// the checks read its output and pictures. The window starts at the level a software rasteriser
// gets, which draws at the window's full resolution.
struct WindowedRun {
  fs::path dir;
  std::string output;
  int exitCode = -1;
};

// A spot 8 m west of one of the level's creature places, looking east at it; the lights around burn steady.
// Difficulty 2 kills after a second of watching: a watched creature drifts sideways on the game clock,
// and over a longer wait it can slip into the corridor's wall and out of sight, however fast frames come.
// The body is given a second to land after the teleport, so the view photographed empty is the one
// photographed once the creature has gone.
constexpr const char* kScript = R"(prefs set Intro 1 int
prefs set BrightnessChecked 1 int
prefs set Difficulty 2 int
scene Main
frames 5
teleport 139 1 87 90 0
run 1
screenshot {dir}/empty.png
spawn point
frames 3
screenshot {dir}/seen.png
state
expect "enemySeen":true
look -90 0
frames 10
look 90 0
frames 3
screenshot {dir}/gone.png
screenshot
state
expect "enemySeen":false
expect "ended":false
spawn point
frames 3
face enemy
run 4
state
expect "ended":true
run 2
screenshot {dir}/fail.png
click retryButton
run 8
teleport exit 4
frames 3
screenshot {dir}/exit.png
teleport exit 1
frames 3
state
expect "ended":true
expect Score:
run 2
screenshot {dir}/end.png
scene Menu
news serve {dir}/news
news wait
frames 5
state
expect "title":"News from the halls"
expect "pictureSet":true
screenshot {dir}/news.png
)";

std::string WithDir(std::string text, const fs::path& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.string());
  return text;
}


WindowedRun Play(const char* script, const std::string& label, const std::string& arguments = "",
                 const std::string& display = "1280x720") {
  WindowedRun made;
  made.dir = murk::testing::FreshTempDir(label);
  std::ofstream(made.dir / "play.cfg") << WithDir(script, made.dir);
  // Leaks are not checked in the child: the display and GL drivers keep allocations of their own.
  // Sound goes to no device, so the run is the same on machines with and without one.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 " +
                              display + "x24' " +
                              std::string(MURK_EXECUTABLE) + " --seed 1 " + arguments + " --data-dir " +
                              (made.dir / "data").string() + " --exec " + (made.dir / "play.cfg").string() + " 2>&1";
  made.output = murk::testing::CaptureOutput(command, made.exitCode);
  return made;
}

const WindowedRun& PlayedRun() {
  static const WindowedRun run = [] {
    WindowedRun made;
    made.dir = murk::testing::FreshTempDir("windowed-play");
    std::ofstream(made.dir / "play.cfg") << WithDir(kScript, made.dir);
    // The menu's news from a folder of its own: new to the fresh data folder, so the panel opens.
    fs::create_directories(made.dir / "news");
    std::ofstream(made.dir / "news" / "news.txt")
        << "window-1|News from the halls|The lights hum louder tonight. Stay out of the far wing.|Read more|https://example.com/news";
    std::ofstream(made.dir / "news" / "picture.png", std::ios::binary) << murk::testing::PngFile(256, 256);
    // Leaks are not checked in the child: the display and GL drivers keep allocations of their own.
    // Sound goes to no device, so the run is the same on machines with and without one.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(MURK_EXECUTABLE) + " --seed 1 --data-dir " + (made.dir / "data").string() +
                                " --exec " + (made.dir / "play.cfg").string() + " 2>&1";
    made.output = murk::testing::CaptureOutput(command, made.exitCode);
    return made;
  }();
  return run;
}

// A deaf-mode run: two guide figures seen from 7 units across their room, then one of each of the
// view's warps at 1 unit (the figures' modes as seed 1 draws them), before the exit's place is drawn.
constexpr const char* kDeafScript = R"(prefs set Intro 1 int
prefs set Difficulty 2 int
scene Deaf
frames 5
teleport guide Guide1-1 7
run 1
screenshot {dir}/guide-far.png
teleport guide Guide1-2 1
frames 3
screenshot {dir}/guide-narrowed.png
state
expect "fieldOfView":30.0
teleport guide Guide1-1 1
frames 3
screenshot {dir}/guide-widened.png
state
expect "fieldOfView":89.99
)";

const WindowedRun& DeafRun() {
  static const WindowedRun run = Play(kDeafScript, "windowed-deaf");
  return run;
}

// Captions on, in the open room: the exit (exit place 1, as seed 1 draws it) calls from the player's
// left, and its caption shows left of the screen's centre; then the same view with captions off.
constexpr const char* kCaptionScript = R"(prefs set Intro 1 int
prefs set Difficulty 2 int
settings set Captions 1
scene Main
run 8.5
teleport 11 1 14 -30 0
run 1
state
expect "direction":"left"
expect "what":"ExitCall"}]
screenshot {dir}/caption.png
settings set Captions 0
frames 3
screenshot {dir}/no-caption.png
)";

const WindowedRun& CaptionRun() {
  static const WindowedRun run = Play(kCaptionScript, "windowed-captions", "--level main=open_room");
  return run;
}

// The menu on the game's own portal: its busy indicator while the user check waits, then the client's
// three windows over it. A failed sign-in says so in the window; the account is made there; a sync
// sends a best score and a trophy, which the trophies and score-table windows then show.
constexpr const char* kPortalScript = R"(prefs set HS 4200 int
prefs set BrightnessChecked 1 int
prefs set NewsKey portal-1 text
prefs set Nap 1 int
scene Menu
frames 10
screenshot {dir}/menu-busy.png
state
expect {"active":true,"name":"loadingPortal"
run 3
state
expect {"active":false,"name":"loadingPortal"
screenshot {dir}/menu.png
click signInButton
frames 5
portal-window
expect portal window: sign-in
type portalName Ada_99
type portalPassword "a long enough password"
run 2
expect portal: the sign-in failed
screenshot {dir}/sign-in.png
click portalCreateAccountButton
run 4
prefs get PortalSession
expect-not is not stored
state
expect "signedInAs":"Signed in as Ada_99"
click closePortalWindow
run 5
screenshot {dir}/account-signed-in.png
click syncButton
run 2
expect notify: Your Score is uploaded successfully!
# The notices go before the pictures are taken.
run 5
click trophiesButton
run 2
portal-window
expect portal window: trophies
screenshot {dir}/trophies.png
click closePortalWindow
click leaderboardsButton
run 2
portal-window
expect portal window: score-tables
screenshot {dir}/score-tables.png
)";

const WindowedRun& PortalRun() {
  static const WindowedRun run = Play(kPortalScript, "windowed-portal");
  return run;
}

// A fresh data folder, as `make play` starts: past the brightness calibration, the menu opens on the
// game's own welcome news, which its own portal serves.
constexpr const char* kFreshNewsScript = R"(frames 5
click brightnessDoneButton
run 3
news wait
frames 5
state
expect "title":"Welcome to the Murkhalls"
expect "pictureSet":true
screenshot {dir}/fresh-news.png
)";

const WindowedRun& FreshNewsRun() {
  static const WindowedRun run = Play(kFreshNewsScript, "windowed-fresh-news");
  return run;
}

// A deaf-mode run seen flat, then for the headset: the switch shows from the frame after it, and
// it outlives a change of scene; then "VR Setup" from the menu's VR mode, its start control half
// pressed by the gaze, seen through the lenses and then flat; then a VR run won at the exit's lit
// doorway with the head bowed, and the VR tutorial's lessons.
constexpr const char* kHeadsetScript = R"(prefs set Intro 1 int
prefs set Difficulty 2 int
scene Deaf
frames 5
teleport guide Guide1-1 7
run 1
screenshot {dir}/flat.png
vr on
screenshot {dir}/switched.png
frames 1
screenshot {dir}/headset.png
state
expect "vr":{"enabled":true}
vr off
frames 1
screenshot {dir}/flat-again.png
vr on
scene Menu
frames 3
screenshot {dir}/menu-headset.png
vr off
prefs set Difficulty 1 int
click vrMode
click difficulty1
frames 3
gaze startButton
frames 1
run 1
screenshot {dir}/setup-fill.png
state
expect "scene":"VR Setup"
expect "fillIt":true
vr off
frames 1
screenshot {dir}/setup-flat.png
scene VR
frames 3
run 2.5
teleport exit 1
head 0 -20 0
frames 5
state
expect "ended":true
screenshot {dir}/vr-win.png
head 0 0 0
scene VRTutorial
frames 3
run 1
screenshot {dir}/vr-tutorial.png
)";

const WindowedRun& HeadsetRun() {
  static const WindowedRun run = Play(kHeadsetScript, "windowed-headset");
  return run;
}

// The end of the run's output, where its errors are; `state` lines make the whole of it long.
std::string Tail(const std::string& output) { return output.size() > 4000 ? output.substr(output.size() - 4000) : output; }

engine::TextureData PictureOf(const WindowedRun& run, const std::string& name) {
  std::string problem;
  const std::optional<engine::TextureData> picture = engine::ReadPng(run.dir / name, problem);
  if (!picture) ADD_FAILURE() << name << ": " << problem << "\n" << Tail(run.output);
  return picture.value_or(engine::TextureData());
}

engine::TextureData Picture(const std::string& name) { return PictureOf(PlayedRun(), name); }

// The picture in blocks of 8 x 8 pixels, each the mean of its red, green and blue summed (0..765):
// blocks average the film grain away, so what differs between two pictures is what the world drew.
struct Blocks {
  static constexpr int kSize = 8;
  int columns = 0, rows = 0;
  std::vector<float> sums;

  explicit Blocks(const engine::TextureData& picture)
      : columns(picture.width / kSize), rows(picture.height / kSize), sums(static_cast<std::size_t>(columns * rows)) {
    for (int y = 0; y < rows * kSize; ++y)
      for (int x = 0; x < columns * kSize; ++x) {
        const std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
        at(x / kSize, y / kSize) += static_cast<float>(pixel[0] + pixel[1] + pixel[2]) / (kSize * kSize);
      }
  }
  float& at(int column, int row) { return sums[static_cast<std::size_t>(row * columns + column)]; }
  float at(int column, int row) const { return sums[static_cast<std::size_t>(row * columns + column)]; }
};

// Blocks of the view below the HUD (the lower four fifths) brighter in `picture` than in `reference` by `by`.
int BrighterBlocks(const Blocks& picture, const Blocks& reference, float by) {
  int count = 0;
  for (int row = picture.rows / 5; row < picture.rows; ++row)
    for (int column = 0; column < picture.columns; ++column)
      count += picture.at(column, row) - reference.at(column, row) > by ? 1 : 0;
  return count;
}

// A part of the picture in fractions of it, from the top left.
struct Box {
  double left, top, right, bottom;
};
constexpr Box kTopCentre{0.42, 0, 0.58, 0.1};        // the countdown
constexpr Box kMiddle{0.3, 0.4, 0.7, 0.6};           // the view straight ahead
constexpr Box kPanelHeadline{0.3, 0.33, 0.7, 0.47};  // a panel's big line: the death note, the score

// Share of pixels in a box for which `is(red, green, blue)` holds.
template <class Test>
double Share(const engine::TextureData& picture, Box box, Test is) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(box.top * picture.height); y < static_cast<int>(box.bottom * picture.height); ++y)
    for (int x = static_cast<int>(box.left * picture.width); x < static_cast<int>(box.right * picture.width); ++x, ++all) {
      const std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      hits += is(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
    }
  return all ? static_cast<double>(hits) / all : 0;
}

bool White(int red, int green, int blue) { return red > 220 && green > 220 && blue > 220; }
bool Pale(int red, int green, int blue) { return red > 180 && green > 180 && blue > 180; }
// Far brighter than the dim room: a caption a little faded by its distance included.
bool Bright(int red, int green, int blue) { return red + green + blue > 360; }
bool Reddish(int red, int green, int blue) { return red > green + 8 && red > blue + 8; }
bool Greenish(int red, int green, int blue) { return green > red && green >= blue; }
// A pale letter's edge split into its colours shows a blue rim (and a red one, which the red
// controls and gauge share): blue far above red and green.
bool BlueFringe(int red, int green, int blue) { return blue > 110 && blue > red + 60 && blue > green + 30; }
// The guide figure's cold, pale robe; the maze's lit walls and floor are warm.
bool Cold(int red, int green, int blue) { return green > red + 3 && blue > red - 10 && red + green + blue > 150; }

void ExpectCleanEndWithTheStoreKept(const WindowedRun& run) {
  // A failed `expect` or any other console error makes the exit code 1.
  ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
  const std::size_t shown = run.output.find("log: window: first frame shown");
  EXPECT_NE(shown, std::string::npos) << Tail(run.output);
  // The sound device is opened (or found missing) once, after the first frame is up.
  const auto opened = [&](std::size_t from) {
    return std::min(run.output.find("log: audio: playing on", from), run.output.find("the game plays silently", from));
  };
  const std::size_t sound = opened(0);
  EXPECT_TRUE(sound != std::string::npos && sound > shown) << run.output.substr(0, 2000);
  EXPECT_EQ(opened(sound + 1), std::string::npos) << "opened twice";
  // The screenshot without a file name lands in the data folder; the run's store writes were kept.
  int named = 0;
  for (const auto& entry : fs::directory_iterator(run.dir / "data"))
    named += entry.path().filename().string().starts_with("screenshot-") && entry.path().extension() == ".png";
  EXPECT_EQ(named, 1);
  int code = 0;
  const std::string stored = murk::testing::CaptureOutput(std::string(MURK_EXECUTABLE) + " --headless --data-dir " +
                                         (run.dir / "data").string() + " +\"prefs get TimesPlayed\" +\"prefs get HS\" +quit",
                                     code);
  EXPECT_NE(stored.find("TimesPlayed = 2 (int)"), std::string::npos) << stored;
  EXPECT_NE(stored.find("HS = "), std::string::npos) << "the won retry's best score: " << stored;
}

void ExpectTheLitMazeWithTheHudAtTheTop() {
  for (const char* name : {"empty.png", "seen.png", "gone.png"}) {
    SCOPED_TRACE(name);
    const engine::TextureData picture = Picture(name);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const Blocks blocks(picture);
    float darkest = 765, brightest = 0;
    for (float sum : blocks.sums) darkest = std::min(darkest, sum), brightest = std::max(brightest, sum);
    EXPECT_GT(brightest - darkest, 60) << "flat: nothing of the maze drawn";
    // The countdown's white digits at the top centre; no such white in the middle of the view.
    EXPECT_GT(Share(picture, kTopCentre, White), 0.02);
    EXPECT_LT(Share(picture, kMiddle, White), 0.001);
  }
}

void ExpectTheCreatureWhileInViewAndNotOnceItVanished() {
  const Blocks empty(Picture("empty.png")), seen(Picture("seen.png")), gone(Picture("gone.png"));
  const int appeared = BrighterBlocks(seen, empty, 30);
  EXPECT_GT(appeared, 40) << "the creature's pale body should stand out of the dark";
  EXPECT_LT(BrighterBlocks(gone, empty, 30), appeared / 10 + 1) << "the creature should be gone from the same view";
}

bool SignGreen(int red, int green, int blue) { return green > red + 40 && green > blue + 20; }

// The exit seen from four metres at the window's full resolution: its lit doorway in the middle and,
// above it, the green sign.
void ExpectTheExitAndItsSign() {
  const engine::TextureData exit = Picture("exit.png");
  EXPECT_GT(Share(exit, kMiddle, Pale), 0.05) << "the doorway";
  EXPECT_GT(Share(exit, {0.4, 0.3, 0.6, 0.46}, SignGreen), 0.01) << "the sign";
}

// The fail panel washes the view in red under its note; the end screen's dark green under the score.
void ExpectTheFailPanelAndTheEndScreen() {
  const engine::TextureData playing = Picture("gone.png"), fail = Picture("fail.png"), end = Picture("end.png");
  const Box wholeView{0, 0.2, 1, 1};
  EXPECT_LT(Share(playing, kPanelHeadline, Pale), 0.005) << "no headline while playing";
  EXPECT_GT(Share(fail, kPanelHeadline, Pale), 0.03) << "the death note";
  EXPECT_GT(Share(fail, wholeView, Reddish), 0.8);
  EXPECT_GT(Share(end, kPanelHeadline, Pale), 0.03) << "the score";
  EXPECT_GT(Share(end, wholeView, Greenish), 0.6);
}

// The news panel over the menu: its dark box in the middle, the news picture's colours on its left.
void ExpectTheNewsPanelOverTheMenu() {
  const engine::TextureData news = Picture("news.png");
  const Box picture{0.22, 0.3, 0.4, 0.6};
  const Box text{0.45, 0.3, 0.75, 0.6};
  EXPECT_GT(Share(news, picture, Reddish) + Share(news, picture, Greenish), 0.5) << "the downloaded picture";
  EXPECT_GT(Share(news, text, Pale), 0.005) << "the news text";
}

// One run on one virtual display for all the checks: the game takes a while to start under the sanitizers.
TEST(WindowedPlayTest, ScriptedRunOnScreen) {
  {
    SCOPED_TRACE("the run ends cleanly");
    ExpectCleanEndWithTheStoreKept(PlayedRun());
  }
  {
    SCOPED_TRACE("every picture shows the maze and the hud");
    ExpectTheLitMazeWithTheHudAtTheTop();
  }
  {
    SCOPED_TRACE("the creature comes and goes");
    ExpectTheCreatureWhileInViewAndNotOnceItVanished();
  }
  {
    SCOPED_TRACE("the exit stands out with its sign");
    ExpectTheExitAndItsSign();
  }
  {
    SCOPED_TRACE("a death shows the fail panel, a win the end screen");
    ExpectTheFailPanelAndTheEndScreen();
  }
  {
    SCOPED_TRACE("the menu's news panel opens with the news");
    ExpectTheNewsPanelOverTheMenu();
  }
  if (!HasFailure()) fs::remove_all(PlayedRun().dir);  // kept to look at when a check failed
}

// A fresh start: the menu opens on the brightness calibration, its mark lifted as the setting rises;
// then the "More settings" page and its keys, and a corridor drawn at the stored brightness and lifted.
constexpr const char* kSettingsScript = R"(frames 5
screenshot {dir}/calibration.png
settings set Brightness 2
frames 2
screenshot {dir}/calibration-lifted.png
settings set Brightness 1
click brightnessDoneButton
frames 2
click moreSettingsButton
frames 3
screenshot {dir}/page.png
click tabKeys
frames 2
screenshot {dir}/keys.png
prefs list
prefs set Intro 1 int
prefs set Difficulty 2 int
scene Main
frames 5
teleport 139 1 87 90 0
run 1
screenshot {dir}/plain.png
settings set Brightness 2
frames 2
screenshot {dir}/lifted.png
)";

const WindowedRun& SettingsRun() {
  static const WindowedRun run = Play(kSettingsScript, "windowed-settings");
  return run;
}

bool Dark(int red, int green, int blue) { return red + green + blue < 30; }
bool Lit(int red, int green, int blue) { return red + green + blue > 90; }

TEST(WindowedPlayTest, TheBrightnessCalibrationAndTheSettingsPage) {
  const WindowedRun& run = SettingsRun();
  ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
  EXPECT_NE(run.output.find("BrightnessChecked = 1"), std::string::npos) << "\"Done\" is remembered";
  const engine::TextureData calibration = PictureOf(run, "calibration.png");
  const engine::TextureData lifted = PictureOf(run, "calibration-lifted.png");
  const Box mark{0.45, 0.35, 0.55, 0.5};
  EXPECT_GT(Share(calibration, {0, 0.6, 1, 1}, Dark), 0.9) << "black round the mark, the menu hidden";
  EXPECT_LT(Share(calibration, mark, Lit), 0.01) << "at 1 the mark is a shade above black";
  EXPECT_GT(Share(lifted, mark, Lit), 0.1) << "lifted, it shows";
  const engine::TextureData page = PictureOf(run, "page.png");
  const engine::TextureData keys = PictureOf(run, "keys.png");
  EXPECT_GT(Share(page, {0.1, 0.1, 0.9, 0.9}, Pale), 0.003) << "the page's captions";
  EXPECT_GT(BrighterBlocks(Blocks(keys), Blocks(page), 40) + BrighterBlocks(Blocks(page), Blocks(keys), 40), 10)
      << "another tab, other rows";
  // The corridor's shades rise; the world goes through the screen pass, not the display's gamma.
  const Blocks plainMaze(PictureOf(run, "plain.png"));
  const Blocks liftedMaze(PictureOf(run, "lifted.png"));
  EXPECT_GT(BrighterBlocks(liftedMaze, plainMaze, 30), plainMaze.columns * plainMaze.rows / 4);
  if (!HasFailure()) fs::remove_all(run.dir);
}

// The guide figures show from across their room, and up close each warp of the view fills it with one.
TEST(WindowedPlayTest, GuideFiguresFromAfarAndUpClose) {
  ASSERT_EQ(DeafRun().exitCode, 0) << Tail(DeafRun().output);
  const Box wholeView{0, 0.2, 1, 1};
  const Box ahead{0.3, 0.4, 0.7, 0.8};  // where a figure straight ahead stands, from its hood down
  const engine::TextureData far = PictureOf(DeafRun(), "guide-far.png");
  const engine::TextureData narrowed = PictureOf(DeafRun(), "guide-narrowed.png");
  const engine::TextureData widened = PictureOf(DeafRun(), "guide-widened.png");
  EXPECT_GT(Share(far, ahead, Cold), 0.02) << "a figure 7 units ahead";
  EXPECT_LT(Share(far, wholeView, Cold), 0.06) << "small at that distance";
  EXPECT_GT(Share(narrowed, ahead, Cold), 0.25) << "the narrowed view is all figure";
  EXPECT_GT(Share(widened, ahead, Cold), 0.12);
  EXPECT_GT(Share(narrowed, ahead, Cold), Share(widened, ahead, Cold) + 0.05)
      << "at the same distance the widened view shows the figure smaller";
  if (!HasFailure()) fs::remove_all(DeafRun().dir);
}

// The caption's arrow and text stand left of the centre, the way the call comes from, and nothing of
// them on the right; with captions off the same view has neither.
TEST(WindowedPlayTest, ACaptionPointsAtTheExitsCall) {
  ASSERT_EQ(CaptionRun().exitCode, 0) << Tail(CaptionRun().output);
  const engine::TextureData on = PictureOf(CaptionRun(), "caption.png");
  const engine::TextureData off = PictureOf(CaptionRun(), "no-caption.png");
  const Box arrow{0.355, 0.475, 0.385, 0.525};
  const Box text{0.1, 0.475, 0.33, 0.525};
  const Box mirrored{0.67, 0.475, 0.9, 0.525};
  EXPECT_GT(Share(on, arrow, Bright), Share(off, arrow, Bright) + 0.15) << "the arrow";
  EXPECT_GT(Share(on, text, Bright), Share(off, text, Bright) + 0.04) << "the caption's text";
  EXPECT_NEAR(Share(on, mirrored, Bright), Share(off, mirrored, Bright), 0.01) << "nothing on the right";
  if (!HasFailure()) fs::remove_all(CaptionRun().dir);
}

// Every picture holds a drawn menu; each window dims the menu around it and shows its own content
// in the middle; the indicator's line stands under the account's controls only while the check waits.
TEST(WindowedPlayTest, PortalWindowsAndTheBusyIndicatorOnScreen) {
  ASSERT_EQ(PortalRun().exitCode, 0) << Tail(PortalRun().output);
  const Box title{0.06, 0.06, 0.36, 0.13};      // "MURKHALLS"
  const Box indicator{0.4, 0.56, 0.6, 0.61};    // "Connecting to the portal..."
  const engine::TextureData busy = PictureOf(PortalRun(), "menu-busy.png");
  const engine::TextureData menu = PictureOf(PortalRun(), "menu.png");
  EXPECT_GT(Share(busy, indicator, Pale), 0.03);
  EXPECT_LT(Share(menu, indicator, Pale), 0.005) << "the indicator hides once the check answered";
  std::vector<Blocks> windows;
  for (const char* name : {"menu-busy.png", "menu.png", "sign-in.png", "trophies.png", "score-tables.png"}) {
    SCOPED_TRACE(name);
    const engine::TextureData picture = PictureOf(PortalRun(), name);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const Blocks blocks(picture);
    const auto [darkest, brightest] = std::minmax_element(blocks.sums.begin(), blocks.sums.end());
    EXPECT_GT(*brightest - *darkest, 60) << "flat: nothing drawn";
    const bool aWindow = std::string(name).find("menu") == std::string::npos;
    EXPECT_EQ(Share(picture, title, Pale) > 0.05, !aWindow) << "the menu's title is dimmed under a window only";
    if (aWindow) windows.push_back(blocks);
  }
  ASSERT_EQ(windows.size(), 3u);
  for (std::size_t one = 0; one < windows.size(); ++one)
    for (std::size_t other = one + 1; other < windows.size(); ++other)
      EXPECT_GT(BrighterBlocks(windows[one], windows[other], 30) + BrighterBlocks(windows[other], windows[one], 30), 40)
          << "windows " << one << " and " << other << " show the same";
  // What the portal said, in the accent colour: the refusal, the synced trophy, the player's row.
  EXPECT_GT(Share(PictureOf(PortalRun(), "sign-in.png"), {0.4, 0.64, 0.6, 0.68}, Reddish), 0.03);
  EXPECT_GT(Share(PictureOf(PortalRun(), "trophies.png"), {0.66, 0.67, 0.76, 0.7}, Reddish), 0.03) << "Nap unlocked";
  EXPECT_GT(Share(PictureOf(PortalRun(), "score-tables.png"), {0.13, 0.27, 0.27, 0.31}, Reddish), 0.03) << "1. Ada_99";
  {
    SCOPED_TRACE("the account column says who is signed in: nobody at first, then the new account");
    const Box state{0.41, 0.25, 0.59, 0.285};
    const double signedOut = Share(PictureOf(PortalRun(), "menu.png"), state, Lit);
    const double signedIn = Share(PictureOf(PortalRun(), "account-signed-in.png"), state, Lit);
    EXPECT_GT(signedOut, 0.01) << "\"Not signed in\"";
    EXPECT_GT(signedIn, signedOut * 1.3) << "\"Signed in as Ada_99\" is longer";
  }
  if (!HasFailure()) fs::remove_all(PortalRun().dir);
}

// The welcome news over the menu: its picture on the left, its text on the right.
TEST(WindowedPlayTest, AFreshDataFolderOpensOnTheGamesOwnNews) {
  ASSERT_EQ(FreshNewsRun().exitCode, 0) << Tail(FreshNewsRun().output);
  const engine::TextureData news = PictureOf(FreshNewsRun(), "fresh-news.png");
  EXPECT_GT(Share(news, {0.24, 0.36, 0.42, 0.5}, Greenish), 0.3) << "the news picture";
  EXPECT_GT(Share(news, {0.45, 0.36, 0.78, 0.48}, Pale), 0.01) << "the news text";
  if (!HasFailure()) fs::remove_all(FreshNewsRun().dir);
}

// The left and right halves of a picture, each in blocks.
struct Halves {
  Blocks left, right;
  explicit Halves(const engine::TextureData& picture) : left(Half(picture, 0)), right(Half(picture, 1)) {}
  static engine::TextureData Half(const engine::TextureData& picture, int side) {
    engine::TextureData half(picture.width / 2, picture.height, false);
    for (int y = 0; y < picture.height; ++y)
      std::copy_n(&picture.rgba[(static_cast<std::size_t>(y) * picture.width + side * half.width) * 4], half.width * 4,
                  &half.rgba[static_cast<std::size_t>(y) * half.width * 4]);
    return half;
  }
  // The mean difference of their blocks, and how many blocks differ at all.
  float MeanDifference() const {
    float sum = 0;
    for (std::size_t i = 0; i < left.sums.size(); ++i) sum += std::abs(left.sums[i] - right.sums[i]);
    return sum / static_cast<float>(left.sums.size());
  }
  int Differing() const {
    int count = 0;
    for (std::size_t i = 0; i < left.sums.size(); ++i) count += std::abs(left.sums[i] - right.sums[i]) > 3 ? 1 : 0;
    return count;
  }
};

bool Black(int red, int green, int blue) { return red < 8 && green < 8 && blue < 8; }

// Each eye's four corners, past the lens's reach.
double BlackCorners(const engine::TextureData& picture) {
  double least = 1;
  for (double left : {0.0, 0.47, 0.5, 0.97})
    for (double top : {0.0, 0.95}) least = std::min(least, Share(picture, {left, top, left + 0.03, top + 0.05}, Black));
  return least;
}

void ExpectTwoLensCorrectedEyesWithTheReticle(const engine::TextureData& picture) {
  ASSERT_EQ(picture.width, 1280);
  const Halves halves(picture);
  EXPECT_LT(halves.MeanDifference(), 12) << "both eyes see the same room";
  EXPECT_GT(halves.Differing(), 50) << "from two places";
  EXPECT_GT(BlackCorners(picture), 0.97) << "black outside the lenses";
  for (const Box middle : {Box{0.1, 0.3, 0.4, 0.7}, Box{0.6, 0.3, 0.9, 0.7}})
    EXPECT_LT(Share(picture, middle, Black), 0.5) << "the world through the lens at " << middle.left;
  for (const Box reticle : {Box{0.245, 0.475, 0.275, 0.525}, Box{0.723, 0.475, 0.753, 0.525}})
    EXPECT_GT(Share(picture, reticle, Pale), 0.02) << "the reticle at " << reticle.left;
}

TEST(WindowedPlayTest, HeadsetViewsThroughTheLensesFromTheFrameAfterTheSwitch) {
  ASSERT_EQ(HeadsetRun().exitCode, 0) << Tail(HeadsetRun().output);
  const engine::TextureData flat = PictureOf(HeadsetRun(), "flat.png");
  const engine::TextureData headset = PictureOf(HeadsetRun(), "headset.png");
  {
    SCOPED_TRACE("flat until the next frame, then two eyes");
    EXPECT_LT(BlackCorners(flat), 0.5);
    EXPECT_LT(Share(flat, {0.245, 0.475, 0.275, 0.525}, Pale), 0.005) << "no reticle in the flat view";
    EXPECT_LT(BlackCorners(PictureOf(HeadsetRun(), "switched.png")), 0.5);
    ExpectTwoLensCorrectedEyesWithTheReticle(headset);
  }
  {
    SCOPED_TRACE("switched off, flat again");
    EXPECT_LT(BlackCorners(PictureOf(HeadsetRun(), "flat-again.png")), 0.5);
  }
  {
    SCOPED_TRACE("the menu after the change of scene, still for the headset");
    EXPECT_GT(BlackCorners(PictureOf(HeadsetRun(), "menu-headset.png")), 0.97);
  }
  {
    SCOPED_TRACE("the set-up scene's world panel, its start control's fill half grown under the reticle");
    const engine::TextureData setUp = PictureOf(HeadsetRun(), "setup-fill.png");
    ExpectTwoLensCorrectedEyesWithTheReticle(setUp);
    for (const Box aroundTheGaze : {Box{0.15, 0.4, 0.35, 0.6}, Box{0.65, 0.4, 0.85, 0.6}})
      EXPECT_GT(Share(setUp, aroundTheGaze, Reddish), 0.04) << "the fill at " << aroundTheGaze.left;
  }
  {
    SCOPED_TRACE("switched off there, the world panel stands in the flat view");
    const engine::TextureData flatSetUp = PictureOf(HeadsetRun(), "setup-flat.png");
    EXPECT_LT(BlackCorners(flatSetUp), 0.5);
    EXPECT_GT(Share(flatSetUp, {0.3, 0.35, 0.7, 0.65}, Reddish), 0.012) << "the start control's fill, about half grown";
  }
  {
    SCOPED_TRACE("a VR run won at the exit: the end screen before the gaze, over the lit doorway");
    const engine::TextureData won = PictureOf(HeadsetRun(), "vr-win.png");
    for (const double eye : {0.0, 0.5}) {
      EXPECT_GT(Share(won, {eye + 0.1, 0.3, eye + 0.4, 0.7}, Greenish), 0.6) << "the end screen at " << eye;
      EXPECT_GT(Share(won, {eye + 0.12, 0.36, eye + 0.38, 0.46}, Pale), 0.03) << "the score at " << eye;
    }
  }
  {
    SCOPED_TRACE("the VR tutorial's lessons within each eye, clear of the colour fringes");
    const engine::TextureData lessons = PictureOf(HeadsetRun(), "vr-tutorial.png");
    for (const double eye : {0.0, 0.5}) {
      const Box text{eye + 0.1, 0.15, eye + 0.4, 0.8};
      const double written = Share(lessons, text, Pale);
      EXPECT_GT(written, 0.01) << "the lessons at " << eye;
      EXPECT_LT(Share(lessons, {eye, 0.15, eye + 0.05, 0.8}, Pale), 0.001) << "nothing cut at the eye's left edge " << eye;
      EXPECT_LT(Share(lessons, text, BlueFringe), written * 0.5) << "blue edges beside the letters at " << eye;
    }
  }
  if (!HasFailure()) fs::remove_all(HeadsetRun().dir);
}

// The corridor at a graphics level (which the menu sets from the store as it starts), a ceiling
// lamp's slanted edges at the view's right side.
std::string AtLevel(int level, const std::string& picture) {
  return "prefs set Quality " + std::to_string(level) +
         " int\nscene Menu\nframes 3\nscene Main\nframes 2\nteleport 139 1 87 45 10\nframes 30\nscreenshot {dir}/" +
         picture + "\n";
}

const WindowedRun& LevelsRun() {
  static const WindowedRun run =
      Play(("prefs set Intro 1 int\nprefs set Difficulty 5 int\n" + AtLevel(2, "top.png") + AtLevel(1, "middle.png") + "quit\n").c_str(),
           "windowed-levels");
  return run;
}

constexpr Box kLamp{0.84, 0.15, 1, 0.38};

// Of the steps in green between neighbours in a box (the fringes change only red and blue), the
// share that jumps most of the way from the box's dark to its light at once: a stair-stepped edge
// jumps in one step, a smoothed one in two or more.
double SharpSteps(const engine::TextureData& picture, Box box) {
  const int left = static_cast<int>(box.left * picture.width), right = static_cast<int>(box.right * picture.width) - 1;
  const int top = static_cast<int>(box.top * picture.height), bottom = static_cast<int>(box.bottom * picture.height) - 1;
  const auto green = [&](int x, int y) {
    return static_cast<int>(picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 1]);
  };
  std::vector<int> greens;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) greens.push_back(green(x, y));
  std::sort(greens.begin(), greens.end());
  const double contrast = greens[greens.size() * 95 / 100] - greens[greens.size() * 5 / 100];
  int sharp = 0, steps = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      for (const int step : {std::abs(green(x, y + 1) - green(x, y)), std::abs(green(x + 1, y) - green(x, y))}) {
        sharp += step > 0.7 * contrast ? 1 : 0;
        steps += step > 0.3 * contrast ? 1 : 0;
      }
  return steps ? static_cast<double>(sharp) / steps : 1;
}

bool RedFringe(int red, int green, int blue) { return red > green + 40 && red > blue + 60; }

// The top level smooths the lamp's stair steps and, this far from the view's centre, splits its
// colours at the edges; the middle level does neither.
TEST(WindowedPlayTest, TheTopLevelSmoothsEdgesAndFringesThemTowardTheSides) {
  ASSERT_EQ(LevelsRun().exitCode, 0) << Tail(LevelsRun().output);
  const engine::TextureData top = PictureOf(LevelsRun(), "top.png");
  const engine::TextureData middle = PictureOf(LevelsRun(), "middle.png");
  EXPECT_GT(SharpSteps(middle, kLamp), 0.15) << "the middle level's edges are stair-stepped";
  EXPECT_LT(SharpSteps(top, kLamp), SharpSteps(middle, kLamp) / 2) << "the top level's are smoothed";
  EXPECT_GT(Share(top, kLamp, RedFringe), 0.002) << "a red fringe at the lamp's edge";
  EXPECT_LT(Share(middle, kLamp, RedFringe), 0.0005) << "no fringes at the middle level";
  if (!HasFailure()) fs::remove_all(LevelsRun().dir);
}

// The lines that give the window each size in turn and photograph it as `what`.
std::string PhotographedAt(const std::string& what, std::initializer_list<const char*> sizes) {
  std::string lines;
  for (const char* size : sizes) {
    std::string named = size;
    named[named.find(' ')] = 'x';
    // The display takes its time over a new size when the machine is busy.
    lines += std::string("window ") + size + "\nrun 0.5\nframes 2\nscreenshot {dir}/" + what + "-" + named + ".png\n";
  }
  return lines;
}

// The menu and its "More settings" page in windows from 16:9 small to 32:9, then a window shaped
// like a phone held upright, 390 x 844 points at a density of 1.5: its menu a column at a time, and
// a run with the touch controls on.
std::string ShapesScript() {
  return std::string(R"(prefs set BrightnessChecked 1 int
prefs set Nap 1 int
prefs set Intro 1 int
prefs set Difficulty 2 int
prefs set TouchInput 1 int
scene Menu
run 4
)") + PhotographedAt("menu", {"800 450", "800 600", "3840 1080"}) + "click moreSettingsButton\n" +
         PhotographedAt("settings", {"3840 1080", "800 450", "800 600"}) + R"(click moreSettingsBackButton
window 585 1266
run 0.5
frames 2
screenshot {dir}/phone-menu.png
click settingsTab
frames 3
screenshot {dir}/phone-settings.png
scene Main
frames 5
run 1
screenshot {dir}/phone-run.png
)";
}

TEST(WindowedPlayTest, EveryScreenFitsWindowsOfEveryShape) {
  const WindowedRun run = Play(ShapesScript().c_str(), "windowed-shapes", "--platform web --portal offline", "3840x1400");
  ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
  struct Shot {
    const char* name;
    int width, height;
    Box lit;  // where the screen's own captions must show
    double share;
  };
  const Shot shots[] = {{"menu-800x450.png", 800, 450, {0.02, 0.02, 0.4, 0.14}, 0.01},
                        {"menu-800x600.png", 800, 600, {0.02, 0.02, 0.4, 0.12}, 0.01},
                        {"menu-3840x1080.png", 3840, 1080, {0.01, 0.02, 0.2, 0.12}, 0.01},
                        {"settings-3840x1080.png", 3840, 1080, {0.25, 0.1, 0.75, 0.9}, 0.003},
                        {"settings-800x450.png", 800, 450, {0.1, 0.1, 0.9, 0.9}, 0.003},
                        {"settings-800x600.png", 800, 600, {0.1, 0.1, 0.9, 0.9}, 0.003},
                        {"phone-menu.png", 585, 1266, {0.1, 0.0, 0.9, 0.08}, 0.01},
                        {"phone-settings.png", 585, 1266, {0.0, 0.15, 1, 0.9}, 0.01},
                        {"phone-run.png", 585, 1266, {0.7, 0.75, 1, 0.9}, 0.01}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const engine::TextureData picture = PictureOf(run, shot.name);
    EXPECT_EQ(picture.width, shot.width);
    EXPECT_EQ(picture.height, shot.height);
    EXPECT_GT(Share(picture, shot.lit, Pale), shot.share);
  }
  // Upright, the menu's tabs: the play column shows, not the settings beside it.
  const engine::TextureData menu = PictureOf(run, "phone-menu.png");
  const engine::TextureData settings = PictureOf(run, "phone-settings.png");
  EXPECT_GT(BrighterBlocks(Blocks(settings), Blocks(menu), 40) + BrighterBlocks(Blocks(menu), Blocks(settings), 40), 20)
      << "another tab, another column";
  if (!HasFailure()) fs::remove_all(run.dir);
}

TEST(WindowedPlayTest, HeadlessScreenshotSaysThereIsNoWindow) {
  murk::testing::GameHarness game;
  const std::vector<std::string> lines = game.Run("screenshot");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("error: screenshot: there is no window"), std::string::npos) << lines[0];
}

}  // namespace
