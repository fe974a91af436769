#include <algorithm>

#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

// The lights run on 50 Hz mains: their hum and buzz repeat every cycle, so one cycle is made and
// repeated, and the loop is seamless by construction (its length holds whole cycles).
constexpr float kMains = 50;

// One mains cycle: the ballast's hum (strongest at twice the mains) and, above it, the buzz.
Samples MainsCycle(int rate, float hum, float buzz, std::uint32_t seed) {
  Samples cycle(At(1.0f / kMains, rate), 0.0f);
  Noise noise(seed);
  constexpr float kHum[] = {0.25f, 1.0f, 0.18f, 0.4f, 0.06f, 0.25f, 0.04f, 0.12f, 0.03f, 0.08f};
  const int highest = std::min(80, static_cast<int>(0.45f * static_cast<float>(rate) / kMains));
  for (int harmonic = 1; harmonic <= highest; ++harmonic) {
    const float level = harmonic <= 10 ? hum * kHum[harmonic - 1]
                                       : buzz * (harmonic % 2 ? 0.6f : 1.0f) / std::sqrt(static_cast<float>(harmonic) / 10.0f);
    const float phase = noise.Between(0, kTwoPi);
    for (std::size_t i = 0; i < cycle.size(); ++i)
      cycle[i] += level * std::sin(kTwoPi * static_cast<float>(harmonic) * static_cast<float>(i) /
                                       static_cast<float>(cycle.size()) + phase);
  }
  return cycle;
}

Samples Repeat(const Samples& cycle, float seconds, int rate) {
  Samples out = Silence(seconds, rate);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = cycle[i % cycle.size()];
  return out;
}

// A slow swell that turns whole times in the loop, so it comes round where it began.
float LoopedSine(float t, float loopSeconds, int turns) { return std::sin(kTwoPi * static_cast<float>(turns) * t / loopSeconds); }

}  // namespace

// A steady fluorescent hum that breathes a little.
Samples LightHum(float loopSeconds, int rate) {
  Samples out = Repeat(MainsCycle(rate, 1.0f, 0.05f, 600), loopSeconds, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] *= 1.0f + 0.06f * LoopedSine(t, loopSeconds, 1) + 0.03f * LoopedSine(t, loopSeconds, 3);
  }
  Normalize(out, 0.5f);
  return out;
}

// A failing tube: its buzz surges while the hum sags, the starter ticks.
Samples FlickeringHum(float loopSeconds, int rate) {
  const Samples hum = Repeat(MainsCycle(rate, 1.0f, 0.0f, 610), loopSeconds, rate);
  const Samples buzz = Repeat(MainsCycle(rate, 0.0f, 0.12f, 610), loopSeconds, rate);
  // The surges and ticks are events; they are made past the loop's end and folded back over its start.
  Samples surges = Silence(loopSeconds + 0.5f, rate), ticks = surges;
  Noise noise(630);
  Filter crackle(Kind::HighPass, 2500, 0.7f, rate);
  constexpr float kSurges[] = {0.05f, 0.3f, 0.35f, 0.6f, 0.82f, 0.87f};  // parts of the loop
  for (std::size_t i = 0; i < surges.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    for (float part : kSurges) {
      const float when = part * loopSeconds;
      surges[i] += Hit(t - when, 0.01f, 0.09f);
      ticks[i] += Decay(t - when, 0.002f) + 0.5f * Decay(t - when - 0.031f, 0.002f);
    }
    ticks[i] *= crackle(noise());
  }
  FoldLoop(surges, hum.size());
  FoldLoop(ticks, hum.size());
  Samples out(hum.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float surge = std::min(surges[i], 1.0f);
    out[i] = hum[i] * (1.0f - 0.5f * surge) + buzz[i] * (0.6f + 3.0f * surge) + ticks[i] * 0.5f;
  }
  Normalize(out, 0.55f);
  return out;
}

// Voices that are not voices: a cluster of throats wavering around one another, and breath.
// Made of overlapping swells, two for every stretch of the loop, so it never seems to start.
Samples Changeling(float loopSeconds, int rate) {
  constexpr float kPitches[] = {98.0f, 103.83f, 146.83f, 155.56f};
  constexpr float kGrain = 2.0f;
  Samples out = Silence(loopSeconds + kGrain, rate);
  Noise noise(700);
  const int grains = static_cast<int>(loopSeconds / (kGrain / 2));
  for (int g = 0; g < grains; ++g) {
    const float start = static_cast<float>(g) * kGrain / 2;
    const float hz = kPitches[g % 4] * (g % 3 == 0 ? 1.0f : 0.995f);
    Oscillator a(rate), b(rate, 0.5f), wobble(rate, 0.25f * static_cast<float>(g));
    Formants throat(400, 900, 2500, 6, rate), breath(400, 900, 2500, 6, rate);
    const std::size_t first = At(start, rate);
    for (std::size_t i = 0; i < At(kGrain, rate); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      if (i % 32 == 0) {
        const float shape = 0.5f + 0.5f * std::sin(kTwoPi * (t / kGrain + 0.3f * static_cast<float>(g)));
        throat.Tune(300.0f + 400.0f * shape, 800.0f + 900.0f * (1.0f - shape), 2400);
        breath.Tune(500.0f + 300.0f * shape, 1400.0f - 400.0f * shape, 2700);
      }
      const float bend = 1.0f + 0.03f * wobble.Sine(0.9f + 0.2f * static_cast<float>(g % 3));
      const float voice = a.Saw(hz * bend) + b.Saw(hz * bend * 1.5f * 1.003f) * 0.5f;
      out[first + i] += (throat(voice) * 0.6f + breath(noise()) * 0.5f) * Swell(t, kGrain);
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] *= 0.75f + 0.25f * LoopedSine(t, loopSeconds, 3);
  }
  AddRoom(out, rate, 0.6f, 0.4f, 0.3f);
  FoldLoop(out, At(loopSeconds, rate));
  Normalize(out, 0.7f);
  return out;
}

}  // namespace murk::sounds
