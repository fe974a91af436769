// Frames of the windowed game against frames of an empty window, side by side in one run, at the
// window's 1280 x 720 with the visual effects on; each scene frame says how many empty frames it
// costs (x_empty_frame), and each frame drawn for the headset (two eyes through the lenses) how many
// flat frames of the same view at the same level (x_flat_frame). Needs a display (make bench starts a
// virtual one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"

namespace {

struct Played {
  std::unique_ptr<murk::Game> game;
  std::unique_ptr<murk::WindowedGame> window;
};

// The resident set in megabytes.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game in scene "Main", standing in a lit corridor with the post effect live; null without a display.
Played* Game() {
  static Played* played = [] {
    const auto print = [](std::string_view) {};
    murk::Options options;
    options.seed = 1;
    options.dataDir = std::filesystem::temp_directory_path() / ("murk-window-bench-" + std::to_string(getpid()));
    std::unique_ptr<engine::Window> window = murk::OpenGameWindow([](std::string_view line) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    if (!window) return static_cast<Played*>(nullptr);
    auto* made = new Played{std::make_unique<murk::Game>(options, print), nullptr};
    made->window = std::make_unique<murk::WindowedGame>(*made->game, options, std::move(window),
                                                        std::make_unique<murk::VisualContent>(),
                                                        std::chrono::steady_clock::now());
    for (const char* line : {"prefs set Intro 1 int", "prefs set Difficulty 5 int", "scene Main"})
      made->game->console().Execute(line);
    made->window->Frame();
    made->game->console().Execute("teleport 139 1 87 90 0");
    made->game->app().SetTargetFrameRate(10000);  // no vsync, no waiting: every frame as fast as it goes
    for (int i = 0; i < 30; ++i) made->window->Frame();
    return made;
  }();
  return played;
}

// The empty frame's mean of this run, which the scene's frames are reported against, and the flat
// scene frame's at each graphics quality level, which the headset's are.
double emptyFrameSeconds = 0;
double flatFrameSeconds[3] = {0, 0, 0};

template <class Step>
double SecondsPerFrame(benchmark::State& state, Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_EmptyWindowFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  emptyFrameSeconds = SecondsPerFrame(state, [&] { played->window->ShowEmptyFrame(); });
}
BENCHMARK(BM_EmptyWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseRealTime();

// The argument is the graphics quality level; the middle one is the default.
void BM_MainSceneFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  played->game->app().SetQualityLevel(static_cast<int>(state.range(0)));
  played->window->Frame();  // the level's programs are built before the timing
  const double seconds = SecondsPerFrame(state, [&] { played->window->Frame(); });
  flatFrameSeconds[state.range(0)] = seconds;
  if (emptyFrameSeconds > 0) state.counters["x_empty_frame"] = seconds / emptyFrameSeconds;
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_MainSceneFrame)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseRealTime();

// The same view drawn for the headset; the argument is the graphics quality level.
void BM_HeadsetSceneFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  played->game->app().SetQualityLevel(static_cast<int>(state.range(0)));
  played->game->console().Execute("vr on");
  for (int i = 0; i < 2; ++i) played->window->Frame();  // the switch shows from the next frame
  const double seconds = SecondsPerFrame(state, [&] { played->window->Frame(); });
  played->game->console().Execute("vr off");
  if (const double flat = flatFrameSeconds[state.range(0)]; flat > 0) state.counters["x_flat_frame"] = seconds / flat;
  if (emptyFrameSeconds > 0) state.counters["x_empty_frame"] = seconds / emptyFrameSeconds;
}
BENCHMARK(BM_HeadsetSceneFrame)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
