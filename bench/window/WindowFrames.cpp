// Frames of the windowed game against a bare clear-and-swap of the same window, side by side in one
// run, at the window's 1280 x 720 with the visual effects on. Each view at each graphics level says
// how many bare frames, taken in turn with it, it costs (x_bare_frame); each frame drawn for the
// headset (two eyes through the lenses) how many flat frames of the same view at the same level
// (x_flat_frame); the window's own empty frame (the screen's clear of colour and depth) how many bare
// ones. Every timed frame ends with the rasteriser done (glFinish), so no frame's tail is counted in
// the next. Needs a display (make bench starts a virtual one). The open room is a level of its own:
// the process plays it in place of the maze when MURK_BENCH_LEVEL=open_room (make bench runs it so).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/Game.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "engine/render/gl/GlApi.h"

namespace {

struct Played {
  std::filesystem::path dataDir;
  std::unique_ptr<murk::Game> game;
  std::unique_ptr<murk::WindowedGame> window;
};

std::unique_ptr<Played>& TheGame() {
  static std::unique_ptr<Played> played;
  return played;
}

// The resident set in megabytes.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The level played as "main" in this process: the maze, or the one MURK_BENCH_LEVEL names.
std::string MainLevel() {
  const char* level = std::getenv("MURK_BENCH_LEVEL");
  return level && *level ? level : "main";
}

// The game in a window, its frames as fast as they go; null without a display.
Played* Game() {
  static Played* played = [] {
    const auto print = [](std::string_view) {};
    murk::Options options;
    options.seed = 1;
    options.dataDir = std::filesystem::temp_directory_path() / ("murk-window-bench-" + std::to_string(getpid()));
    if (MainLevel() != "main") options.levels["main"] = MainLevel();
    std::unique_ptr<engine::Window> window = murk::OpenGameWindow([](std::string_view line) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    if (!window) return static_cast<Played*>(nullptr);
    TheGame() = std::make_unique<Played>(Played{*options.dataDir, std::make_unique<murk::Game>(options, print), nullptr});
    Played* made = TheGame().get();
    made->window = std::make_unique<murk::WindowedGame>(*made->game, options, std::move(window),
                                                        std::make_unique<murk::VisualContent>(),
                                                        std::chrono::steady_clock::now());
    made->game->console().Execute("prefs set Intro 1 int");
    made->game->console().Execute("prefs set BrightnessChecked 1 int");
    made->game->app().SetTargetFrameRate(10000);  // no vsync, no waiting: every frame as fast as it goes
    return made;
  }();
  return played;
}

// A view: the level it is in and the console lines that put the player there, played in the window
// (so `run` and `frames` wait as the window plays on).
struct View {
  const char* name;
  const char* level;
  std::vector<const char*> lines;
};

const std::array<View, 5> kViews = {{
    {"corridor", "main", {"prefs set Difficulty 5 int", "scene Main", "frames 5", "teleport 78.5 1 77.8 84 -4", "run 1"}},
    {"open_room", "open_room", {"prefs set Difficulty 5 int", "scene Main", "frames 5", "teleport 11 1 14 -30 0", "run 1"}},
    // The exit stands some seconds into a timed run; the timer is set long so the run outlasts the timing.
    {"exit_4m", "main", {"prefs set Difficulty 2 int", "scene Main", "run 8", "timer 3000", "teleport exit 4", "frames 3"}},
    // The game's clock is stopped once the creature stands, so watching it ends no run while it is timed.
    {"creature_8m", "main",
     {"prefs set Difficulty 5 int", "scene Main", "frames 5", "teleport 139 1 87 90 0", "run 1", "spawn point", "frames 3",
      "timescale 0"}},
    {"deaf_guides", "main", {"prefs set Difficulty 2 int", "scene Deaf", "frames 5", "timer 3000", "teleport guide Guide1-1 7", "run 1"}},
}};

// Plays the lines in the window until they are done.
void PlayLines(Played& played, const std::vector<const char*>& lines) {
  for (const char* line : lines) played.window->script().Append(line);
  while (!played.window->script().finished()) played.window->Frame();
}

// The view's lines waited on, on the game's clock running again, then frames until its programs are
// built and the world panels painted.
void GoTo(Played& played, const View& view) {
  played.game->console().Execute("timescale 1");
  PlayLines(played, view.lines);
  for (int i = 0; i < 10; ++i) played.window->Frame();
}

// The frame a window costs at the least: its colour cleared and shown.
void BareFrame(Played& played) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  played.window->window().Swap();
}

// Frames are taken in rounds of this many each.
constexpr long kRound = 8;

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Seconds `frame` takes to the rasteriser's end, from a rasteriser with nothing left to do.
template <class Frame>
double Timed(Frame frame) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  frame();
  glFinish();
  return Seconds(start, std::chrono::steady_clock::now());
}

// The middle of `seconds`: on a loaded machine a few frames wait long for a core, which would weigh
// on a mean.
double Median(std::vector<double>& seconds) {
  if (seconds.empty()) return 0;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  return *middle;
}

// Times `step` frame by frame and, after every kRound of them, kRound of `reference`, which
// `toReference` and `back` put in place and take away untimed, so a machine busy with other work
// weighs on both alike and their ratio holds; the medians of each, in seconds.
struct Medians {
  double step = 0, reference = 0;
};
template <class Step, class Reference, class ToReference, class Back>
Medians InRounds(benchmark::State& state, Step step, Reference reference, ToReference toReference, Back back) {
  std::vector<double> steps, references;
  for (auto _ : state) {
    const double seconds = Timed(step);
    state.SetIterationTime(seconds);
    steps.push_back(seconds);
    if (steps.size() % kRound != 0) continue;
    toReference();
    for (int i = 0; i < kRound; ++i) references.push_back(Timed(reference));
    back();
  }
  return {Median(steps), Median(references)};
}

// The view and the level from the benchmark's arguments; null (the benchmark skipped) when the view
// is in a level this process does not play.
Played* InView(benchmark::State& state) {
  Played* played = Game();
  if (!played) {
    state.SkipWithError("no window");
    return nullptr;
  }
  const View& view = kViews.at(static_cast<std::size_t>(state.range(0)));
  if (view.level != MainLevel()) {
    state.SkipWithError(("run with MURK_BENCH_LEVEL=" + std::string(view.level)).c_str());
    return nullptr;
  }
  state.SetLabel(view.name);
  played->game->app().SetQualityLevel(static_cast<int>(state.range(1)));
  GoTo(*played, view);
  return played;
}

// The window's own empty frame (what it shows between scenes) against the bare one.
void BM_EmptyWindowFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  const auto nothing = [] {};
  const Medians medians = InRounds(state, [&] { played->window->ShowEmptyFrame(); }, [&] { BareFrame(*played); },
                               nothing, nothing);
  if (medians.reference > 0) state.counters["x_bare_frame"] = medians.step / medians.reference;
  state.counters["bare_ms"] = medians.reference * 1000;
}
BENCHMARK(BM_EmptyWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();

// Arguments: the view, the graphics quality level (the middle one is a software rasteriser's).
void BM_ViewFrame(benchmark::State& state) {
  Played* played = InView(state);
  if (!played) return;
  const auto nothing = [] {};
  const Medians medians = InRounds(state, [&] { played->window->Frame(); }, [&] { BareFrame(*played); }, nothing, nothing);
  if (medians.reference > 0) state.counters["x_bare_frame"] = medians.step / medians.reference;
  state.counters["bare_ms"] = medians.reference * 1000;
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_ViewFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2, 1, 0}})
    ->ArgNames({"view", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseManualTime();

// The view drawn for the headset, taken in turn with flat frames of it; arguments as above.
void BM_HeadsetFrame(benchmark::State& state) {
  Played* played = InView(state);
  if (!played) return;
  // The switch shows from the frame after it; that frame is not timed.
  const auto switchTo = [&](const char* line) {
    played->game->console().Execute(line);
    played->window->Frame();
  };
  switchTo("vr on");
  played->window->Frame();  // the headset's programs are built before the timing
  const auto frame = [&] { played->window->Frame(); };
  const Medians medians = InRounds(state, frame, frame, [&] { switchTo("vr off"); }, [&] { switchTo("vr on"); });
  switchTo("vr off");
  if (medians.reference > 0) state.counters["x_flat_frame"] = medians.step / medians.reference;
  state.counters["flat_ms"] = medians.reference * 1000;
}
BENCHMARK(BM_HeadsetFrame)
    ->ArgsProduct({{0}, {2, 1, 0}})
    ->ArgNames({"view", "level"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseManualTime();

// The game goes down as the game's own quit takes it down, window first, before the process exits:
// left running into the exit, its threads (the sound's mixing and clips, the pictures', the game's
// own portal server) would meet the exit's teardown of what they use.
void TakeTheGameDown() {
  std::unique_ptr<Played>& played = TheGame();
  if (!played) return;
  played->window->Finish();
  played->window.reset();
  played->game.reset();
  std::error_code ignored;
  std::filesystem::remove_all(played->dataDir, ignored);
  played.reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TakeTheGameDown();
  return 0;
}
