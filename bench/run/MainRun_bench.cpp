#include <benchmark/benchmark.h>

#include "support/BenchGame.h"

namespace {

using murk::bench::BenchGame;

// A whole five-minute run of "Main" at 60 frames a second, the body walking forward all the while.
void BM_FiveMinuteRunOfMain(benchmark::State& state) {
  for (auto _ : state) {
    BenchGame bench("murk-bench-run");
    bench.Run({"prefs set Difficulty 2 int", "prefs set Intro 1 int", "scene Main", "axis Vertical 1", "run 300"});
  }
  state.counters["speedup"] = benchmark::Counter(300.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveMinuteRunOfMain)->Unit(benchmark::kMillisecond)->Iterations(3);

// One headless frame of "Main" in free mode (no countdown, no creature) with the body walking forward.
void BM_HeadlessFrameWalking(benchmark::State& state) {
  BenchGame bench("murk-bench-frame");
  bench.Run({"prefs set Difficulty 5 int", "prefs set Intro 1 int", "scene Main", "axis Vertical 1", "frames 10"});
  for (auto _ : state) bench.game().StepFrame();
}
BENCHMARK(BM_HeadlessFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
