#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/Game.h"

namespace {

murk::Options BenchOptions(const std::filesystem::path& dataDir) {
  murk::Options options;
  options.headless = true;
  options.seed = 7;
  options.dataDir = dataDir;
  return options;
}

// A whole five-minute run of "Main" at 60 frames a second, the body walking forward all the while.
void BM_FiveMinuteRunOfMain(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "murk-bench-run";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    murk::Game game(BenchOptions(dataDir), [](std::string_view) {});
    for (const char* line : {"prefs set Difficulty 2 int", "prefs set Intro 1 int", "scene Main",
                             "axis Vertical 1", "run 300"})
      game.console().Execute(line);
  }
  std::filesystem::remove_all(dataDir);
  state.counters["speedup"] = benchmark::Counter(300.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveMinuteRunOfMain)->Unit(benchmark::kMillisecond)->Iterations(3);

// One headless frame of "Main" in free mode (no countdown, no creature) with the body walking forward.
void BM_HeadlessFrameWalking(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "murk-bench-frame";
  std::filesystem::remove_all(dataDir);
  murk::Game game(BenchOptions(dataDir), [](std::string_view) {});
  for (const char* line : {"prefs set Difficulty 5 int", "prefs set Intro 1 int", "scene Main", "axis Vertical 1",
                           "frames 10"})
    game.console().Execute(line);
  for (auto _ : state) game.StepFrame();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_HeadlessFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
