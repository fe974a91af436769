#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "content/sounds/GameSounds.h"
#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipMaker.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kRate = 44100;

// The game's looping sounds, made once: this measures mixing, not making.
const engine::ClipLibrary& Loops() {
  static const engine::ClipLibrary made = [] {
    engine::ClipLibrary library;
    for (const char* name : {"hum", "hum_flicker", "exitcall1", "exitcall2", "changeling"}) {
      const auto sound = std::make_shared<const engine::Sound>(murk::GameSounds().Make(name));
      library.Add(name, murk::GameSounds().Get(name).length, sound->sampleRate,
                  [sound](int) { return sound->samples; });
    }
    return library;
  }();
  return made;
}

// 32 sources looping around the listener, each a few metres off, mixed 1/60 s at a time as a
// sound card pulls it. The counter is the mixing's share of one core, in percent, while playing in
// real time.
void BM_MixThirtyTwoSources(benchmark::State& state) {
  engine::Engine engine;
  const std::vector<std::string> names = Loops().names();
  engine.scenes().Register("Bench", [&](engine::Scene& scene) {
    scene.Create("Ear").Add<engine::Camera>().isMain = true;
    for (int i = 0; i < 32; ++i) {
      engine::SceneObject& object = scene.Create("Source" + std::to_string(i));
      const float angle = static_cast<float>(i) * 0.7f;
      object.SetLocalPosition({3 * std::cos(angle), 0, 3 * std::sin(angle) + static_cast<float>(i % 4)});
      auto& source = object.Add<engine::AudioSource>();
      source.clip = Loops().Get(names[static_cast<std::size_t>(i) % names.size()]);
      source.loop = true;
      source.playOnEnable = true;
    }
  });
  engine.scenes().RequestLoad("Bench");
  engine.Step(1.0 / 60);
  const auto output = engine::OpenLoopbackAudioOutput(Loops(), kRate, engine.log(), state.range(0) != 0);
  if (!output) {
    state.SkipWithError("no loopback device");
    return;
  }
  engine::Scene& scene = *engine.scenes().active();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    output->Update(scene, engine.audioMix());
    benchmark::DoNotOptimize(output->Render(kRate / 60));
  }
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["voices"] = output->voicesPlaying();
  state.counters["percent_of_a_core"] = 100 * spent / (static_cast<double>(state.iterations()) / 60.0);
}
// 0: plain stereo panning; 1: head-related filters, as on headphones.
BENCHMARK(BM_MixThirtyTwoSources)->ArgName("hrtf")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every clip of the game made one after another, as a start-up that waited for them would.
void BM_MakeEveryClip(benchmark::State& state) {
  const engine::ClipLibrary& clips = murk::GameSounds();
  for (auto _ : state)
    for (const std::string& name : clips.names()) benchmark::DoNotOptimize(clips.Make(name));
  state.counters["clips"] = static_cast<double>(clips.names().size());
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

// What start-up waits for instead: the clip maker is started, and the first sound the menu needs
// is made ahead of the rest. Measured until that clip is ready.
void BM_StartUpUntilTheMenuMusic(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::ClipMaker maker(murk::GameSounds());
    maker.Want("menu_music");
    bool ready = false;
    while (!ready) {
      for (const auto& [name, sound] : maker.TakeMade()) ready |= name == "menu_music";
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_StartUpUntilTheMenuMusic)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up until every clip is ready: 0 with no cache; 1 with an empty cache (the first start,
// which also writes every clip); 2 with the cache the first start left (every later one).
void BM_StartUpUntilEveryClip(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "murk-bench-clip-cache";
  std::filesystem::remove_all(folder);
  const auto cache = [&]() -> std::unique_ptr<engine::ClipCache> {
    if (state.range(0) == 0) return nullptr;
    return std::make_unique<engine::ClipCache>(folder, "bench");
  };
  if (state.range(0) == 2) engine::ClipMaker(murk::GameSounds(), cache()).Finish();
  for (auto _ : state) {
    if (state.range(0) == 1) std::filesystem::remove_all(folder);
    const auto start = std::chrono::steady_clock::now();
    engine::ClipMaker maker(murk::GameSounds(), cache());
    maker.Finish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpUntilEveryClip)->ArgName("cache")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
