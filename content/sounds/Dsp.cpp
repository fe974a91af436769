/*
 * Computes filter coefficients, builds the ringing partials, throat resonances and room, and
 * reworks whole buffers in place. Filters and rooms are fed one sample at a time and remember what
 * went before, so each sound needs its own. The buffer functions depend on order: room before fade
 * or fold, so that the echoes are included, and Normalize after whatever else changes the level.
 */
#include "content/sounds/Dsp.h"

#include <algorithm>

namespace murk::dsp {

// Only the coefficients change; the stored inputs and outputs stay, which is what allows tuning in
// the middle of a sound.
void Filter::Tune(float hz, float q) {
  // The cutoff stays below half the sample rate: at 22050 Hz the highest is 9922.5.
  const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * rate_) / rate_;
  const float cosw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = b2_ = (1.0f - cosw) / 2.0f / a0;
      b1_ = (1.0f - cosw) / a0;
      break;
    case Kind::HighPass:
      b0_ = b2_ = (1.0f + cosw) / 2.0f / a0;
      b1_ = -(1.0f + cosw) / a0;
      break;
    case Kind::BandPass:
      b0_ = alpha / a0;
      b1_ = 0;
      b2_ = -alpha / a0;
      break;
  }
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

Partial::Partial(float hz, float decaySeconds, int rate, float phase) {
  const float w = kTwoPi * hz / static_cast<float>(rate);
  // The length shrinks by this factor each sample, reaching about 37 % after decaySeconds. A decay
  // of 0 or less never dies.
  const float shrink = decaySeconds > 0 ? std::exp(-1.0f / (decaySeconds * static_cast<float>(rate))) : 1.0f;
  re_ = std::cos(phase), im_ = std::sin(phase);
  stepRe_ = shrink * std::cos(w), stepIm_ = shrink * std::sin(w);
}

Formants::Formants(float f1, float f2, float f3, float q, int rate)
    : q_(q),
      first_(Filter::Kind::BandPass, f1, q, rate),
      second_(Filter::Kind::BandPass, f2, q, rate),
      third_(Filter::Kind::BandPass, f3, q, rate) {}

void Formants::Tune(float f1, float f2, float f3) {
  first_.Tune(f1, q_);
  second_.Tune(f2, q_);
  third_.Tune(f3, q_);
}

// Feedback runs from 0.70 to 0.97, always below 1, so the tail dies out.
Room::Room(int rate, float size, float damping)
    : feedback_(0.70f + 0.27f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 0.95f)) {
  // Mutually prime lengths (in samples at 44.1 kHz) keep the echoes from lining up into a ring.
  const float scale = (0.6f + 0.9f * size) * static_cast<float>(rate) / 44100.0f;
  // The added 1 keeps a line from being empty. At size 0.9 and 44100 Hz the scale is 1.41, and
  // 1116 becomes 1574 slots.
  for (int length : {1116, 1188, 1277, 1356, 1422, 1491})
    combs_.push_back({std::vector<float>(static_cast<std::size_t>(length * scale) + 1, 0.0f)});
  for (int length : {556, 441, 341})
    allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(length * scale) + 1, 0.0f)});
}

float Room::operator()(float x) {
  float sum = 0;
  for (Comb& comb : combs_) {
    // The slot about to be overwritten holds the oldest sample, so the line's length is the delay.
    const float out = comb.line[comb.at];
    comb.low = out * (1.0f - damping_) + comb.low * damping_;
    comb.line[comb.at] = x + comb.low * feedback_;
    if (++comb.at == comb.line.size()) comb.at = 0;
    sum += out;
  }
  float y = sum / static_cast<float>(combs_.size());
  for (AllPass& pass : allPasses_) {
    const float delayed = pass.line[pass.at];
    // Must be stored before y is replaced below, since it needs the incoming value.
    pass.line[pass.at] = y + delayed * 0.5f;
    if (++pass.at == pass.line.size()) pass.at = 0;
    y = delayed - y;
  }
  return y;
}

Samples Silence(float seconds, int rate) { return Samples(At(seconds, rate), 0.0f); }

void AddRoom(Samples& sound, int rate, float size, float damping, float wet) {
  Room room(rate, size, damping);
  for (float& sample : sound) sample = sample * (1.0f - 0.5f * wet) + room(sample) * wet;
}

void Normalize(Samples& sound, float peak) {
  float loudest = 0;
  for (float sample : sound) loudest = std::max(loudest, std::fabs(sample));
  // Silence is left alone; scaling it would divide by zero.
  if (loudest <= 0) return;
  for (float& sample : sound) sample *= peak / loudest;
}

void FadeOut(Samples& sound, float seconds, int rate) {
  // A sound shorter than the fade is faded over its whole length, and an empty one skips the loop.
  const std::size_t length = std::min(At(seconds, rate), sound.size());
  for (std::size_t i = 0; i < length; ++i)
    sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

void FoldLoop(Samples& sound, std::size_t loopLength) {
  if (sound.size() <= loopLength || loopLength == 0) return;
  // The modulo lets a long tail wrap more than once: with a loop of 4, samples 4 and 8 both land
  // on 0.
  for (std::size_t i = loopLength; i < sound.size(); ++i) sound[i % loopLength] += sound[i];
  sound.resize(loopLength);
}

}  // namespace murk::dsp
