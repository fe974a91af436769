#include <benchmark/benchmark.h>

#include "app/replay/VerifyReplay.h"
#include "progress/ReplayFile.h"

namespace {

// A five-minute run of "Main" kept in the repository (bench/replays/main-300s.cfg recorded it),
// verified as `murkhalls --verify` does it: a game of its own, the run played from its replay to its
// end. The goal is 3000 times the run's own length (0.1 s for the 300 s): `speedup` says how far.
void BM_VerifyFiveMinuteRun(benchmark::State& state) {
  const std::filesystem::path file = MURK_SOURCE_DIR "/bench/replays/main-300s.mrpl";
  std::string problem;
  const std::optional<murk::Replay> replay = murk::ReadReplayFile(file, problem);
  if (!replay) return state.SkipWithError(problem.c_str());
  double seconds = 0;
  for (const murk::ReplayFrame& frame : replay->frames) seconds += frame.seconds;
  int failed = 0;
  for (auto _ : state) failed += murk::VerifyReplay(file, [](std::string_view) {});
  if (failed) state.SkipWithError("the replay no longer reaches its outcome: record it again");
  state.counters["speedup"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyFiveMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
