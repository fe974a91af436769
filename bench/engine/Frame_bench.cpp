/*
 * Measures what one engine step costs with 1000 objects, each with a small per-frame update and a
 * suspended routine.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"

namespace {

// A behaviour with a little per-frame work and one routine waiting far in the future.
class Ticker : public engine::Cloneable<Ticker, engine::Behaviour> {
 public:
  Ticker() : Cloneable(engine::kEveryFrame) {}
  void OnStart() override { StartRoutine(Wait()); }
  void EveryFrame() override { elapsed += clock().frameTime(); }
  // At 60 steps a second this wait lasts 6e10 steps, so the routine stays suspended throughout.
  engine::Routine Wait() { co_await engine::GameSeconds(1e9); }
  float elapsed = 0;
};

void BM_FrameWithThousandBehavioursAndRoutines(benchmark::State& state) {
  engine::Engine engine;
  engine.scenes().Register("Bench", [](engine::Scene& scene) {
    for (int i = 0; i < 1000; ++i) scene.Create("Object" + std::to_string(i)).Add<Ticker>();
  });
  engine.scenes().RequestLoad("Bench");
  // This step carries out the requested load, keeping the creation of the objects out of the timed
  // loop.
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["routines"] = static_cast<double>(engine.scenes().active()->routines().runningCount());
}
BENCHMARK(BM_FrameWithThousandBehavioursAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
