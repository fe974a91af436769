#include <benchmark/benchmark.h>

#include "app/Game.h"

namespace {

// A whole five-minute run of "Main" at 60 frames a second, the body walking forward all the while.
void BM_FiveMinuteRunOfMain(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "murk-bench-run";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    murk::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir;
    murk::Game game(options, [](std::string_view) {});
    for (const char* line : {"prefs set Difficulty 2 int", "prefs set Intro 1 int", "scene Main",
                             "axis Vertical 1", "run 300"})
      game.console().Execute(line);
  }
  std::filesystem::remove_all(dataDir);
  state.counters["speedup"] = benchmark::Counter(300.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveMinuteRunOfMain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
