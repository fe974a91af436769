#include <algorithm>

#include "content/sounds/Sounds.h"

namespace murk::sounds {

using namespace dsp;
using Kind = Filter::Kind;

namespace {

// One fright: the vowel the throat makes, the pitch of the voice caught in it, how much voice,
// how long the breath is drawn, how fast the breath out shakes.
struct Fright {
  float f1, f2, f3;
  float pitch;
  float voiced;
  float inhale;
  float shake;
};
constexpr Fright kFrights[] = {{750, 1150, 2500, 260, 0.35f, 0.22f, 7},
                               {600, 1700, 2600, 300, 0.25f, 0.17f, 9},
                               {850, 1250, 2700, 230, 0.45f, 0.28f, 6},
                               {520, 1000, 2400, 285, 0.20f, 0.20f, 11}};

}  // namespace

// A sharp breath drawn in, a catch of the voice in it, then a shaking breath out.
Samples Gasp(int variant, int rate) {
  const Fright& fright = kFrights[(variant - 1 + 4) % 4];
  Samples out = Silence(1.5f, rate);
  Noise noise(200 + static_cast<std::uint32_t>(variant));
  Formants throat(fright.f1, fright.f2, fright.f3, 5, rate);
  Filter hiss(Kind::HighPass, 3000, 0.7f, rate), jitter(Kind::LowPass, 25, 0.7f, rate);
  Oscillator voice(rate), tremble(rate);
  const float breathOut = fright.inhale + 0.22f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float in = Attack(t, 0.03f) * (t < fright.inhale ? 1.0f : Decay(t - fright.inhale, 0.045f));
    const float outBreath = Hit(t - breathOut, 0.08f, 0.35f) * (0.65f + 0.35f * tremble.Sine(fright.shake));
    if (i % 32 == 0) {
      // The throat narrows on the way out.
      const float narrow = t < breathOut ? 1.0f : 0.75f;
      throat.Tune(fright.f1 * narrow, fright.f2, fright.f3 * narrow);
    }
    const float rising = 1.0f + 0.25f * std::min(t / fright.inhale, 1.0f) + 2.0f * jitter(noise());
    const float caught = voice.Saw(fright.pitch * rising) * fright.voiced * in;
    const float air = noise();
    out[i] = throat(air * (in + 1.3f * outBreath) + caught) + hiss(air) * (0.18f * in + 0.1f * outBreath);
  }
  AddRoom(out, rate, 0.3f, 0.5f, 0.12f);
  FadeOut(out, 0.3f, rate);
  Normalize(out, 0.55f);
  return out;
}

// A heart pounding in the ears: two beats and the rush of blood under them.
Samples Heartbeat(int rate) {
  Samples out = Silence(1.5f, rate);
  Noise noise(300);
  Filter blood(Kind::LowPass, 90, 0.7f, rate), flesh(Kind::LowPass, 140, 0.8f, rate);
  // Heard through the body: the saturation's edge is taken off again.
  Filter muffle(Kind::LowPass, 350, 0.7f, rate);
  Oscillator lub(rate), dub(rate);
  auto beat = [](float t, float hz, float decay, Oscillator& osc) {
    return osc.Sine(hz * (1.0f + 0.45f * Decay(t, 0.03f))) * Hit(t, 0.008f, decay);
  };
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float heart = 0;
    for (float at : {0.04f, 0.64f}) {
      heart += beat(t - at, 48, 0.09f, lub) + 0.7f * beat(t - at - 0.17f, 62, 0.07f, dub);
      heart += flesh(noise()) * 2.0f * Hit(t - at, 0.004f, 0.05f);
    }
    out[i] = muffle(Saturate(heart, 2.0f)) + blood(noise()) * 0.8f * Swell(t, 1.5f);
  }
  FadeOut(out, 0.3f, rate);
  Normalize(out, 0.6f);
  return out;
}

}  // namespace murk::sounds
