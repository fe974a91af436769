#include <algorithm>

#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

// How long a call's echo is left to ring before it is laid over the loop's start.
constexpr float kEchoSeconds = 3.5f;

// One brass note, swelling in and brightening as it does, with a late vibrato.
void AddHornNote(Samples& out, int rate, float start, float length, float hz) {
  Oscillator a(rate), b(rate, 0.4f), low(rate, 0.2f), vibrato(rate);
  Filter brass(Kind::LowPass, hz * 2, 0.9f, rate);
  const std::size_t first = At(start, rate);
  const std::size_t count = At(length + 0.4f, rate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float envelope = Attack(t, 0.12f) * (t < length ? 1.0f : Decay(t - length, 0.12f));
    if (i % 32 == 0) brass.Tune(hz * (1.2f + 5.0f * envelope * envelope), 0.9f);
    const float bend = 1.0f + 0.006f * Attack(t - 0.25f, 0.3f) * vibrato.Sine(5.2f) - 0.02f * Decay(t, 0.05f);
    const float tone = a.Saw(hz * bend) + b.Saw(hz * bend * 1.004f) + 0.6f * low.Saw(hz * bend * 0.5f);
    out[first + i] += brass(tone) * envelope;
  }
}

// A struck bell: the partials of a cast bell, each dying at its own pace, and the strike.
void AddBell(Samples& out, int rate, float start, float hz, float loudness, Noise& noise) {
  struct Ring {
    float ratio, level, decay;
  };
  constexpr Ring kRings[] = {{0.5f, 0.35f, 2.6f}, {1.0f, 1.0f, 1.8f}, {1.19f, 0.45f, 1.1f}, {1.5f, 0.3f, 0.9f},
                             {2.0f, 0.4f, 0.7f},  {2.51f, 0.22f, 0.45f}, {3.01f, 0.18f, 0.3f}, {4.17f, 0.1f, 0.2f}};
  std::vector<Partial> partials;
  for (const Ring& ring : kRings) partials.emplace_back(hz * ring.ratio, ring.decay, rate);
  // The slow beat of an uneven casting, on the strongest partial.
  Partial beat(hz + 0.8f, kRings[1].decay, rate, 1.0f);
  Filter strike(Kind::HighPass, 3000, 0.7f, rate);
  const std::size_t first = At(start, rate);
  const std::size_t count = At(3.0f, rate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float sum = beat() * 0.5f;
    for (std::size_t p = 0; p < partials.size(); ++p) sum += partials[p]() * kRings[p].level;
    out[first + i] += loudness * (sum * Attack(t, 0.002f) + strike(noise()) * Decay(t, 0.004f) * 0.5f);
  }
}

void FinishCall(Samples& out, int rate, float loopSeconds, float peak) {
  Filter distance(Kind::LowPass, 2600, 0.7f, rate);
  for (float& sample : out) sample = distance(sample);
  AddRoom(out, rate, 0.95f, 0.5f, 0.55f);
  FoldLoop(out, At(loopSeconds, rate));
  Normalize(out, peak);
}

}  // namespace

// Far off, a horn: a high note, then a long low one.
Samples HornCall(float loopSeconds, int rate) {
  Samples out = Silence(loopSeconds + kEchoSeconds, rate);
  AddHornNote(out, rate, 0.0f, 0.9f, 293.66f);
  AddHornNote(out, rate, 1.05f, 1.6f, 220.0f);
  FinishCall(out, rate, loopSeconds, 0.8f);
  return out;
}

// Bells falling down a minor triad, and a low toll under them.
Samples BellCall(float loopSeconds, int rate) {
  Samples out = Silence(loopSeconds + kEchoSeconds, rate);
  Noise noise(500);
  AddBell(out, rate, 0.0f, 659.25f, 0.7f, noise);
  AddBell(out, rate, 0.45f, 523.25f, 0.7f, noise);
  AddBell(out, rate, 0.9f, 440.0f, 0.8f, noise);
  AddBell(out, rate, 1.6f, 220.0f, 1.0f, noise);
  FinishCall(out, rate, loopSeconds, 0.75f);
  return out;
}

}  // namespace murk::sounds
