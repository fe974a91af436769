// Frames of the windowed game against frames of an empty window, side by side in one run, at the
// window's 1280 x 720 with the visual effects on; each graphics level's scene frame says how many
// empty frames, taken in turn with it, it costs (x_empty_frame), and each frame drawn for the
// headset (two eyes through the lenses) how many flat frames of the same view at the same level,
// taken in turn with it (x_flat_frame). Needs a display (make bench starts a virtual one).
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
    TheGame() = std::make_unique<Played>(Played{*options.dataDir, std::make_unique<murk::Game>(options, print), nullptr});
    Played* made = TheGame().get();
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

// Scene frames and empty frames are taken in rounds of this many each.
constexpr long kRound = 8;

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void BM_EmptyWindowFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  for (auto _ : state) played->window->ShowEmptyFrame();
}
BENCHMARK(BM_EmptyWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseRealTime();

// Times `step` frame by frame and, after every kRound of them, kRound of `reference`, which
// `toReference` and `back` put in place and take away untimed, so a machine busy with other work
// weighs on both alike and their ratio holds; the means of each, in seconds.
struct Means {
  double step = 0, reference = 0;
};
template <class Step, class Reference, class ToReference, class Back>
Means InRounds(benchmark::State& state, Step step, Reference reference, ToReference toReference, Back back) {
  double stepped = 0, referenced = 0;
  long steps = 0, references = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto drawn = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(start, drawn));
    stepped += Seconds(start, drawn);
    if (++steps % kRound != 0) continue;
    toReference();
    for (int i = 0; i < kRound; ++i, ++references) {
      const auto referenceStart = std::chrono::steady_clock::now();
      reference();
      referenced += Seconds(referenceStart, std::chrono::steady_clock::now());
    }
    back();
  }
  return {stepped / static_cast<double>(std::max(steps, 1L)), references > 0 ? referenced / static_cast<double>(references) : 0};
}

// The argument is the graphics quality level; the middle one is the default. Scene frames are
// taken in turn with empty ones; the scene frames alone are timed.
void BM_MainSceneFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  played->game->app().SetQualityLevel(static_cast<int>(state.range(0)));
  played->window->Frame();  // the level's programs are built before the timing
  const auto nothing = [] {};
  const Means means = InRounds(state, [&] { played->window->Frame(); }, [&] { played->window->ShowEmptyFrame(); },
                               nothing, nothing);
  if (means.reference > 0) state.counters["x_empty_frame"] = means.step / means.reference;
  state.counters["empty_ms"] = means.reference * 1000;
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_MainSceneFrame)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseManualTime();

// The same view drawn for the headset, taken in turn with flat frames; the argument is the level.
void BM_HeadsetSceneFrame(benchmark::State& state) {
  Played* played = Game();
  if (!played) return state.SkipWithError("no window");
  played->game->app().SetQualityLevel(static_cast<int>(state.range(0)));
  // The switch shows from the frame after it; that frame is not timed.
  const auto switchTo = [&](const char* line) {
    played->game->console().Execute(line);
    played->window->Frame();
  };
  switchTo("vr on");
  played->window->Frame();  // the headset's programs are built before the timing
  const auto frame = [&] { played->window->Frame(); };
  const Means means = InRounds(state, frame, frame, [&] { switchTo("vr off"); }, [&] { switchTo("vr on"); });
  switchTo("vr off");
  if (means.reference > 0) state.counters["x_flat_frame"] = means.step / means.reference;
  state.counters["flat_ms"] = means.reference * 1000;
}
BENCHMARK(BM_HeadsetSceneFrame)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3)->MeasureProcessCPUTime()->UseManualTime();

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
