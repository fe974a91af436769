#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The few building blocks the game's sounds are made of. Everything is deterministic: the same
// recipe makes the same samples on every machine.
namespace murk::dsp {

using Samples = std::vector<float>;
constexpr float kTwoPi = 6.28318531f;

// White noise in -1..1 from a seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  // Uniform in [low, high).
  float Between(float low, float high) { return low + (high - low) * 0.5f * ((*this)() + 1.0f); }

 private:
  std::uint32_t state_;
};

// A two-pole filter after the usual cookbook formulas; re-tune it as often as a sweep needs.
class Filter {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Filter(Kind kind, float hz, float q, int rate) : kind_(kind), rate_(static_cast<float>(rate)) { Tune(hz, q); }
  void Tune(float hz, float q);
  float operator()(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  float rate_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// An oscillator that keeps its phase while its pitch moves.
class Oscillator {
 public:
  explicit Oscillator(int rate, float phase = 0) : step_(1.0f / static_cast<float>(rate)), phase_(phase) {}
  float Sine(float hz) { return std::sin(kTwoPi * Advance(hz)); }
  float Triangle(float hz) {
    const float p = Advance(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  // Band-limited at the wrap (polyBLEP), so high notes do not alias into hiss.
  float Saw(float hz) {
    const float p = Advance(hz);
    const float dt = increment_;
    float value = 2.0f * p - 1.0f;
    // Smooths the jump at the wrap over one sample each side.
    if (p < dt) {
      const float t = p / dt;
      value -= t + t - t * t - 1.0f;
    } else if (p > 1.0f - dt) {
      const float t = (p - 1.0f) / dt;
      value -= t * t + t + t + 1.0f;
    }
    return value;
  }

 private:
  float Advance(float hz) {
    const float now = phase_;
    increment_ = hz * step_;
    phase_ += increment_;
    if (phase_ >= 1.0f || phase_ < 0.0f) phase_ -= std::floor(phase_);
    return now;
  }
  float step_;
  float phase_;
  float increment_ = 0;
};

// A sine that rings down on its own: a rotating phasor, so it costs a few multiplies a sample.
class Partial {
 public:
  Partial(float hz, float decaySeconds, int rate, float phase = 0);
  float operator()() {
    const float value = im_;
    const float re = re_ * stepRe_ - im_ * stepIm_;
    im_ = re_ * stepIm_ + im_ * stepRe_;
    re_ = re;
    return value;
  }

 private:
  float re_, im_, stepRe_, stepIm_;
};

// Three resonances of a throat: what turns a buzz or a breath into a voice.
class Formants {
 public:
  Formants(float f1, float f2, float f3, float q, int rate);
  void Tune(float f1, float f2, float f3);
  float operator()(float x) { return first_(x) + 0.6f * second_(x) + 0.3f * third_(x); }

 private:
  float q_;
  Filter first_, second_, third_;
};

// A small room: parallel combs into all-passes. `size` 0..1 sets the tail, `damping` 0..1 dulls it.
class Room {
 public:
  Room(int rate, float size, float damping);
  float operator()(float x);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float low = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  float feedback_;
  float damping_;
};

// Envelopes, in seconds.
// Past 30 time constants a decay is taken as over (it is below -260 dB), which also spares the
// slow path of an underflowing exponential.
inline float Decay(float t, float seconds) { return t < 0 || t > 30 * seconds ? 0 : std::exp(-t / seconds); }
inline float Attack(float t, float seconds) { return t <= 0 ? 0 : t >= seconds ? 1 : t / seconds; }
inline float Hit(float t, float attack, float decay) { return Attack(t, attack) * Decay(t - attack, decay); }
// A raised-cosine bump from 0 to `length`, 1 in the middle.
inline float Swell(float t, float length) {
  return t <= 0 || t >= length ? 0 : 0.5f - 0.5f * std::cos(kTwoPi * t / length);
}
inline float Semitones(float base, float semitones) { return base * std::exp2(semitones / 12.0f); }
// Soft clipping: warmth and bite without hard edges.
inline float Saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

Samples Silence(float seconds, int rate);
inline std::size_t At(float seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))); }
// Runs the sound through a room; `wet` 0..1 is how much of the room is heard.
void AddRoom(Samples& sound, int rate, float size, float damping, float wet);
// Scales the loudest sample to `peak`.
void Normalize(Samples& sound, float peak);
void FadeOut(Samples& sound, float seconds, int rate);
// For a loop `loopLength` long: what rings on past the end is laid over the start, as when the loop
// plays again, and the rest is cut. Sounds made of events with their own ends loop without a seam.
void FoldLoop(Samples& sound, std::size_t loopLength);

}  // namespace murk::dsp
