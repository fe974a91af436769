/*
 * Renders the scares and the deaths as whole buffers of samples. Each recipe starts from a silent
 * buffer of fixed length, fills it sample by sample from oscillators, noise and filters, and hands
 * it to Finish for room, fade and level. Oscillators and filters carry phase and history along, so
 * a loop must run in order and step each of them once per sample. Scary and Death only choose the
 * recipe.
 */
#include <algorithm>

#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

float TimeOf(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }
// The clamp lets a sweep hold its end value once the amount passes 1.
float Mix(float from, float to, float amount) { return from + (to - from) * std::clamp(amount, 0.0f, 1.0f); }
// Filters are re-tuned every few samples: a sweep stays smooth and costs little.
constexpr std::size_t kRetune = 32;

// The low blow under a scare: a sine falling from `fromHz` to `toHz`.
float Boom(float t, float fromHz, float toHz, float decay, Oscillator& osc) {
  // With 120 and 50 Hz the pitch starts at 120 and is near 76 after 0.07 s. For negative t the
  // envelope is 0, so nothing sounds, yet the oscillator still advances.
  return osc.Sine(toHz + (fromHz - toHz) * Decay(t, 0.07f)) * Hit(t, 0.002f, decay);
}

// The room comes first: its tail is cut at the buffer's end, and the fade has to cover that cut.
// Normalizing comes last because room and fade both change the loudest sample.
void Finish(Samples& out, int rate, float roomSize, float wet, float peak) {
  AddRoom(out, rate, roomSize, 0.35f, wet);
  FadeOut(out, 0.4f, rate);
  Normalize(out, peak);
}

// A throat too wide for its voice: rises to a screech, wavers, sinks away.
Samples Shriek(int rate) {
  Samples out = Silence(3.0f, rate);
  Noise noise(11);
  Oscillator a(rate), b(rate, 0.3f), c(rate, 0.7f), wobble(rate), shake(rate), boom(rate);
  Formants throat(400, 2300, 3000, 7, rate);
  Filter breath(Kind::HighPass, 2600, 0.7f, rate), jitter(Kind::LowPass, 18, 0.7f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i, rate);
    const float rise = 1.0f - Decay(t, 0.09f);
    const float sink = std::max(t - 0.8f, 0.0f) / 2.2f;
    const float vibrato = 1.0f + 0.035f * wobble.Sine(7.3f) + 0.02f * shake.Sine(11.1f) + 0.25f * jitter(noise());
    // The exponent counts octaves. Without vibrato the pitch starts at 430 Hz, climbs to about
    // 1175 (1.45 octaves up) and has sunk to about 723 by 3 s, when sink reaches 1.
    const float hz = 430.0f * std::exp2(1.45f * rise - 0.7f * sink) * vibrato;
    // Sample 0 is included, so the sweep's own values replace the constructor's before anything is
    // filtered.
    if (i % kRetune == 0) {
      const float open = std::min(t / 1.4f, 1.0f);
      throat.Tune(Mix(420, 820, open), Mix(2300, 1350, open), Mix(3100, 2750, open));
    }
    // The first two saws beat against each other: at 1000 Hz they lie 24 Hz apart. The third sits
    // about a tritone above.
    const float source = a.Saw(hz * 1.012f) + b.Saw(hz * 0.988f) + 0.5f * c.Saw(hz * 1.414f);
    // Decay is 1 at its own zero, so the held part joins the dying part at 0.35 s without a jump.
    const float envelope = Attack(t, 0.025f) * (t < 0.35f ? 1.0f : Decay(t - 0.35f, 1.1f));
    const float voice = throat(source) * envelope + breath(noise()) * envelope * 0.35f;
    // The boom is added after the saturation, so a loud voice cannot squash it.
    out[i] = Saturate(voice * 1.6f, 2.5f) + 0.8f * Boom(t, 120, 50, 0.35f, boom);
  }
  Finish(out, rate, 0.85f, 0.38f, 0.9f);
  return out;
}

// Air drawn up like a breath through a long hall, then a hit of low, clashing strings.
Samples SwellIntoHit(int rate) {
  constexpr float kHit = 0.9f;
  // 55 and 58.27 Hz are a semitone apart, and so are 82.41 and 87.31; that is the clash.
  constexpr float kCluster[] = {55.0f, 58.27f, 82.41f, 87.31f, 116.54f};
  Samples out = Silence(3.0f, rate);
  Noise noise(23);
  Filter rush(Kind::BandPass, 500, 1.5f, rate), strings(Kind::LowPass, 3000, 1.3f, rate);
  std::vector<Oscillator> voices;
  for (std::size_t v = 0; v < std::size(kCluster) * 2; ++v) voices.emplace_back(rate, 0.13f * static_cast<float>(v));
  Oscillator growl(rate), boom(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i, rate);
    const float before = std::clamp(t / kHit, 0.0f, 1.0f);
    // Negative until the blow. Hit and Decay return 0 there, which keeps strings and boom silent
    // for the first 0.9 s.
    const float after = t - kHit;
    if (i % kRetune == 0) {
      // Squaring holds most of the sweep back for the end: halfway to the hit the centre is only
      // 1875 Hz, at the hit 6000.
      rush.Tune(500.0f + 5500.0f * before * before, 1.5f);
      strings.Tune(after < 0 ? 200.0f : 300.0f + 3200.0f * Decay(after, 0.4f), 1.3f);
    }
    // Both branches equal the full rush at the hit, so the swell turns into its quick fall without
    // a step.
    float swell = t < kHit ? rush(noise()) * before * before * before : rush(noise()) * Decay(after, 0.03f);
    float cluster = 0;
    // Two voices share each note, one tuned slightly down and one up: voices 4 and 5 both take
    // 82.41 Hz and play about 81.9 and 82.9.
    for (std::size_t v = 0; v < voices.size(); ++v)
      cluster += voices[v].Saw(kCluster[v / 2] * (v % 2 ? 1.006f : 0.994f));
    const float roughness = 0.75f + 0.25f * growl.Sine(23);
    const float hit = strings(cluster * 0.3f) * roughness * Hit(after, 0.004f, 0.8f);
    out[i] = swell * 1.2f + Saturate(hit * 1.5f, 2.0f) + Boom(after, 110, 42, 0.6f, boom);
  }
  Finish(out, rate, 0.9f, 0.4f, 0.92f);
  return out;
}

// Metal dragged over metal, and something whispering close by.
Samples ScrapeAndWhisper(int rate) {
  Samples out = Silence(3.0f, rate);
  Noise noise(37);
  Filter scrape(Kind::BandPass, 2900, 2.5f, rate), grain(Kind::LowPass, 60, 0.7f, rate);
  Formants whisper(350, 1800, 2600, 5, rate);
  Oscillator index(rate), syllables(rate), modulator(rate);
  float carrier = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i, rate);
    const float bend = 1.0f - 0.09f * t / 3.0f;
    // Two tones a tritone apart wound into each other: a bowed sheet of steel.
    const float depth = 2.2f + 1.6f * index.Sine(0.7f);
    // The phase is summed step by step because the pitch moves, and wrapped to 0..1 so that it
    // keeps its float precision. It is kept by hand since the modulator has to be added inside the
    // sine.
    carrier += 1320.0f * bend / static_cast<float>(rate);
    carrier -= std::floor(carrier);
    const float steel = std::sin(kTwoPi * carrier + depth * modulator.Sine(1320.0f * bend * 1.41f));
    // Stick and slip: the scrape comes in grains.
    const float stickSlip = std::max(grain(noise()) * 14.0f, 0.0f);
    if (i % kRetune == 0) {
      const float shift = 0.5f + 0.5f * std::sin(kTwoPi * 0.45f * t);
      whisper.Tune(Mix(330, 620, shift), Mix(2000, 1050, shift), Mix(2700, 2400, shift));
    }
    // Only the positive half of each cycle passes, so syllables of about 0.16 s alternate with
    // gaps as long.
    const float words = std::max(syllables.Sine(3.1f), 0.0f);
    const float envelope = Attack(t, 0.15f) * (t < 1.4f ? 1.0f : Decay(t - 1.4f, 0.8f));
    // The whisper stands outside the envelope: it goes on at full strength while steel and scrape
    // die away from 1.4 s.
    out[i] = envelope * (0.35f * steel + scrape(noise()) * stickSlip * 1.8f) + whisper(noise()) * words * 0.9f * Attack(t, 0.4f);
  }
  Finish(out, rate, 0.9f, 0.45f, 0.85f);
  return out;
}

// A crushing blow: a low boom, a crash, a stab of clashing notes.
Samples CrushingHit(int rate) {
  constexpr float kStab[] = {65.41f, 69.30f, 98.0f, 207.65f, 246.94f, 261.63f};
  Samples out = Silence(2.5f, rate);
  Noise noise(41);
  Filter crash(Kind::LowPass, 5000, 0.8f, rate), stab(Kind::LowPass, 4000, 1.2f, rate);
  std::vector<Oscillator> voices;
  for (std::size_t v = 0; v < std::size(kStab); ++v) voices.emplace_back(rate, 0.17f * static_cast<float>(v));
  Oscillator boom(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i, rate);
    // Both cutoffs fall with time, so the blow starts bright and dulls: the crash goes from 5300
    // Hz to about 2140 after 0.3 s.
    if (i % kRetune == 0) {
      crash.Tune(300.0f + 5000.0f * Decay(t, 0.3f), 0.8f);
      stab.Tune(200.0f + 3800.0f * Decay(t, 0.35f), 1.2f);
    }
    float chord = 0;
    for (std::size_t v = 0; v < voices.size(); ++v) chord += voices[v].Saw(kStab[v]);
    // The blow lands first and hardest; the notes ring on under the room.
    out[i] = 1.5f * Boom(t, 140, 38, 0.5f, boom) + crash(noise()) * Hit(t, 0.001f, 0.12f) * 2.2f +
             Saturate(stab(chord * 0.3f) * Hit(t, 0.004f, 0.7f), 2.0f);
  }
  Finish(out, rate, 0.7f, 0.22f, 0.95f);
  return out;
}

// A scream that falls away into the dark.
Samples FallingScream(int rate) {
  Samples out = Silence(2.5f, rate);
  Noise noise(53);
  Oscillator a(rate), b(rate, 0.5f), wobble(rate), thump(rate);
  Formants throat(800, 1200, 2600, 6, rate);
  Filter body(Kind::LowPass, 800, 0.8f, rate), breath(Kind::HighPass, 2000, 0.7f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i, rate);
    // Falls from 950 Hz towards 140, passing about 438 at 0.55 s. The wobble deepens with time,
    // from nothing to 12.5 % at 2.5 s.
    const float hz = (140.0f + 810.0f * Decay(t, 0.55f)) * (1.0f + 0.05f * t * wobble.Sine(6));
    if (i % kRetune == 0) {
      const float close = std::min(t / 1.8f, 1.0f);
      throat.Tune(Mix(820, 480, close), Mix(1250, 880, close), Mix(2650, 2350, close));
    }
    const float envelope = Hit(t, 0.02f, 0.9f);
    const float voice = (throat(a.Saw(hz) + b.Saw(hz * 1.01f)) + breath(noise()) * 0.3f) * envelope;
    const float fall = thump.Sine(60) * Hit(t, 0.002f, 0.25f) + body(noise()) * Hit(t, 0.001f, 0.06f);
    out[i] = Saturate(voice * 1.8f, 3.0f) + fall;
  }
  Finish(out, rate, 0.85f, 0.35f, 0.95f);
  return out;
}

}  // namespace

// Any variant other than 2 or 3 gives the shriek, so an unknown number still makes a sound.
Samples Scary(int variant, int rate) {
  if (variant == 2) return SwellIntoHit(rate);
  if (variant == 3) return ScrapeAndWhisper(rate);
  return Shriek(rate);
}

Samples Death(int variant, int rate) { return variant == 2 ? FallingScream(rate) : CrushingHit(rate); }

}  // namespace murk::sounds
