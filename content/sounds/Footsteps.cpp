/*
 * Renders single footsteps and a two-footed landing. For each sample the loops draw one noise
 * value and pass it to FootAt, which shapes it into heel, toe, body and grit and adds a sine
 * thump. The filters and the oscillator belong to the caller and keep their state between calls,
 * so each foot needs its own set, called once per sample. Room, fade and level follow in that
 * order.
 */
#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

// What tells one step from another: the ring of the heel, the weight, when the toe comes down, the grit.
struct Step {
  float heelHz;
  float thumpHz;
  // Seconds from the heel's start to the toe's.
  float toeDelay;
  float grit;
};
constexpr Step kSteps[] = {{1750, 96, 0.064f, 0.16f}, {2150, 108, 0.072f, 0.10f}, {1550, 88, 0.056f, 0.20f},
                           {1950, 100, 0.081f, 0.13f}};

// One foot coming down: a heel click, the body's thump, the toe a moment later, a scuff of grit.
float FootAt(float t, const Step& step, float weight, float noise, Filter& heel, Filter& toe, Filter& body,
             Filter& grit, Oscillator& thump) {
  const float click = heel(noise) * Hit(t, 0.0008f, 0.013f) * 2.4f + toe(noise) * Hit(t - step.toeDelay, 0.001f, 0.010f) * 1.3f;
  // The thump starts at 1.7 times its resting pitch and drops within a few hundredths of a second:
  // 96 Hz begins at about 163.
  const float pitch = step.thumpHz * (1.0f + 0.7f * Decay(t, 0.012f));
  // Weight counts twice: it lengthens the decay here and scales the level below. A weight of 2.6
  // stretches 0.028 s to about 0.073.
  const float low = (body(noise) * 1.4f + thump.Sine(pitch) * 0.6f) * Hit(t, 0.0015f, 0.028f * weight);
  const float scuff = grit(noise) * step.grit * Hit(t - 0.012f, 0.02f, 0.05f);
  return click + low * weight + scuff;
}

}  // namespace

Samples Footstep(int variant, int rate) {
  // Variants 1 to 4 take rows 0 to 3; 0 wraps to row 3 and 5 to row 0. The variant must be at
  // least -3, or the index turns negative.
  const Step& step = kSteps[(variant - 1 + 4) % 4];
  Samples out = Silence(0.4f, rate);
  Noise noise(100 + static_cast<std::uint32_t>(variant));
  Filter heel(Kind::BandPass, step.heelHz, 0.9f, rate), toe(Kind::BandPass, step.heelHz * 1.35f, 1.1f, rate);
  Filter body(Kind::LowPass, 320, 0.8f, rate), grit(Kind::HighPass, 3800, 0.7f, rate);
  Oscillator thump(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] = FootAt(t, step, 1.0f, noise(), heel, toe, body, grit, thump);
  }
  AddRoom(out, rate, 0.35f, 0.45f, 0.14f);
  FadeOut(out, 0.1f, rate);
  Normalize(out, 0.45f);
  return out;
}

Samples Landing(int rate) {
  const Step heavy{1300, 70, 0.03f, 0.25f};
  Samples out = Silence(0.7f, rate);
  Noise noise(77);
  Filter heel(Kind::BandPass, heavy.heelHz, 0.8f, rate), toe(Kind::BandPass, 1900, 1.0f, rate);
  Filter body(Kind::LowPass, 260, 0.9f, rate), grit(Kind::HighPass, 3500, 0.7f, rate);
  // The second foot's own filters; sharing the first set would mix the two feet's histories.
  Filter secondHeel(Kind::BandPass, 1500, 0.8f, rate), secondToe(Kind::BandPass, 2100, 1.0f, rate);
  Filter secondBody(Kind::LowPass, 240, 0.9f, rate), secondGrit(Kind::HighPass, 4200, 0.7f, rate);
  Filter cloth(Kind::BandPass, 1400, 0.6f, rate);
  Oscillator thump(rate), secondThump(rate);
  constexpr float kSecondFoot = 0.024f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float n = noise();
    // The second foot hears the same noise upside down, 24 ms later by its own clock and a little
    // quieter and lighter.
    out[i] = FootAt(t, heavy, 2.6f, n, heel, toe, body, grit, thump) +
             0.8f * FootAt(t - kSecondFoot, heavy, 2.2f, -n, secondHeel, secondToe, secondBody, secondGrit, secondThump) +
             cloth(n) * 0.22f * Hit(t - 0.01f, 0.04f, 0.11f);
  }
  AddRoom(out, rate, 0.45f, 0.45f, 0.2f);
  FadeOut(out, 0.15f, rate);
  Normalize(out, 0.65f);
  return out;
}

}  // namespace murk::sounds
