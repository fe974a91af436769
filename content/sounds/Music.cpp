#include <algorithm>

#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

// Notes as semitones from A4 (440 Hz).
float Note(int semitones) { return Semitones(440.0f, static_cast<float>(semitones)); }
constexpr float kTail = 7.0f;  // what rings on past the loop's end before it is folded over the start

struct Chord {
  float start, length;
  std::vector<int> notes;
};
struct Tone {
  float start;
  int note;
  float loudness;
};

// Two slightly detuned saws per note, slow to come and slow to go; the whole pad is filtered
// afterwards, with a cutoff that breathes.
void AddPad(Samples& out, int rate, const Chord& chord, float loudness) {
  constexpr float kAttack = 2.5f, kRelease = 3.0f;
  const std::size_t first = At(chord.start, rate);
  const std::size_t count = std::min(At(chord.length + kRelease, rate), out.size() - first);
  for (std::size_t n = 0; n < chord.notes.size(); ++n) {
    const float hz = Note(chord.notes[n]);
    Oscillator a(rate, 0.21f * static_cast<float>(n)), b(rate, 0.6f);
    for (std::size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      const float envelope = Attack(t, kAttack) * (t < chord.length ? 1.0f : 1.0f - (t - chord.length) / kRelease);
      out[first + i] += loudness * envelope * (a.Saw(hz * 1.0035f) + b.Saw(hz * 0.9965f));
    }
  }
}

void BreathingLowPass(Samples& pad, int rate, float loopSeconds, float low, float high) {
  Filter filter(Kind::LowPass, low, 0.9f, rate);
  for (std::size_t i = 0; i < pad.size(); ++i) {
    if (i % 32 == 0) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      const float breath = 0.5f - 0.5f * std::cos(kTwoPi * 4.0f * t / loopSeconds);
      filter.Tune(low + (high - low) * breath, 0.9f);
    }
    pad[i] = filter(pad[i]);
  }
}

// A soft bell, like a music box heard through a wall.
void AddChime(Samples& out, int rate, const Tone& tone) {
  const float hz = Note(tone.note);
  Partial partials[] = {{hz, 2.5f, rate}, {hz * 2.0f, 1.2f, rate}, {hz * 3.0f, 0.6f, rate}, {hz * 4.2f, 0.3f, rate}};
  constexpr float kLevels[] = {1.0f, 0.4f, 0.15f, 0.08f};
  const std::size_t first = At(tone.start, rate);
  const std::size_t count = std::min(At(4.0f, rate), out.size() - first);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float sum = 0;
    for (std::size_t p = 0; p < std::size(partials); ++p) sum += partials[p]() * kLevels[p];
    out[first + i] += tone.loudness * Attack(t, 0.005f) * sum;
  }
}

// A plucked string: a bright edge that dulls as it dies.
void AddPluck(Samples& out, int rate, const Tone& tone) {
  const float hz = Note(tone.note);
  Oscillator body(rate), edge(rate);
  Filter dull(Kind::LowPass, hz * 8, 0.7f, rate);
  const std::size_t first = At(tone.start, rate);
  const std::size_t count = std::min(At(1.2f, rate), out.size() - first);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    if (i % 32 == 0) dull.Tune(hz * (1.5f + 7.0f * Decay(t, 0.12f)), 0.7f);
    out[first + i] += tone.loudness * Hit(t, 0.003f, 0.45f) * dull(body.Triangle(hz) + 0.35f * edge.Saw(hz));
  }
}

// A round low note under the chords.
void AddBass(Samples& out, int rate, const Tone& tone, float length) {
  const float hz = Note(tone.note);
  Oscillator sine(rate), warmth(rate);
  const std::size_t first = At(tone.start, rate);
  const std::size_t count = std::min(At(length + 1.5f, rate), out.size() - first);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float envelope = Attack(t, 0.6f) * (t < length ? 1.0f : Decay(t - length, 0.4f));
    out[first + i] += tone.loudness * envelope * (sine.Sine(hz) + 0.3f * warmth.Triangle(hz * 2));
  }
}

void Mix(Samples& into, const Samples& part) {
  for (std::size_t i = 0; i < into.size() && i < part.size(); ++i) into[i] += part[i];
}

void FinishLoop(Samples& out, int rate, float loopSeconds, float peak) {
  AddRoom(out, rate, 0.9f, 0.45f, 0.4f);
  FoldLoop(out, At(loopSeconds, rate));
  Normalize(out, peak);
}

}  // namespace

// The menu: A minor, slow and cold. Am(add9), Fmaj7, Dm7, E7, each held eight seconds, over low
// roots, with a music box picking out a falling line.
Samples MenuMusic(float loopSeconds, int rate) {
  const float bar = loopSeconds / 4;
  const std::vector<Chord> chords = {{0 * bar, bar, {-12, -5, 0, 2, 3}},
                                     {1 * bar, bar, {-16, -9, -5, 0, 3}},
                                     {2 * bar, bar, {-19, -12, -9, -4, 0}},
                                     {3 * bar, bar, {-17, -10, -5, -1, 2}}};
  const std::vector<int> roots = {-36, -40, -31, -41};
  const std::vector<Tone> melody = {
      {1.0f, 7, 0.5f},   {3.0f, 3, 0.4f},   {4.0f, 2, 0.4f},   {5.0f, 0, 0.45f},  {9.0f, 0, 0.45f},
      {11.0f, 3, 0.4f},  {12.0f, 7, 0.45f}, {13.5f, 5, 0.4f},  {17.0f, 8, 0.5f},  {19.0f, 7, 0.4f},
      {20.0f, 5, 0.4f},  {21.5f, 0, 0.45f}, {25.0f, -1, 0.45f}, {27.0f, 2, 0.4f}, {28.0f, 7, 0.45f},
      {29.5f, 5, 0.35f}};
  Samples out = Silence(loopSeconds + kTail, rate);
  Samples pad = out;
  for (const Chord& chord : chords) AddPad(pad, rate, chord, 0.06f);
  BreathingLowPass(pad, rate, loopSeconds, 500, 1300);
  Mix(out, pad);
  for (std::size_t i = 0; i < roots.size(); ++i) AddBass(out, rate, {chords[i].start, roots[i], 0.35f}, bar);
  for (const Tone& tone : melody) AddChime(out, rate, {tone.start * loopSeconds / 32.0f, tone.note, tone.loudness * 0.5f});
  FinishLoop(out, rate, loopSeconds, 0.7f);
  return out;
}

// The tutorial: D minor but moving, Dm, Bb, F, C; a plucked figure of eighths over a light pad.
Samples TutorialMusic(float loopSeconds, int rate) {
  const float bar = loopSeconds / 4;
  const std::vector<Chord> chords = {{0 * bar, bar, {-7, -4, 0, 5}},
                                     {1 * bar, bar, {-11, -7, -4, 1}},
                                     {2 * bar, bar, {-16, -12, -9, -4}},
                                     {3 * bar, bar, {-9, -5, -2, 3}}};
  const std::vector<int> roots = {-31, -35, -28, -33};
  // Up and back down the chord, one octave over its own notes on the way up.
  constexpr int kFigure[] = {0, 1, 2, 3, 4, 3, 2, 1};
  Samples out = Silence(loopSeconds + kTail, rate);
  Samples pad = out;
  for (const Chord& chord : chords) AddPad(pad, rate, chord, 0.035f);
  BreathingLowPass(pad, rate, loopSeconds, 800, 2000);
  Mix(out, pad);
  const float eighth = bar / 16;
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const Chord& chord = chords[c];
    for (int step = 0; step < 16; ++step) {
      const int degree = kFigure[step % 8];
      const int note = degree < 4 ? chord.notes[static_cast<std::size_t>(degree)] + 12 : chord.notes[0] + 24;
      const float accent = step % 4 == 0 ? 0.32f : 0.22f;
      AddPluck(out, rate, {chord.start + static_cast<float>(step) * eighth, note, accent});
    }
    AddBass(out, rate, {chord.start, roots[c], 0.3f}, bar / 2);
    AddBass(out, rate, {chord.start + bar / 2, roots[c], 0.25f}, bar / 2);
  }
  FinishLoop(out, rate, loopSeconds, 0.65f);
  return out;
}

}  // namespace murk::sounds
