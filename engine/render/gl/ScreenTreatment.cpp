/*
 * Turns an effect's settings into one frame's treatment, names the shader variant that can show it
 * and sends the values to a program. The variant and the uniforms come from the same settings, so
 * a program must be built for the variant it is then given.
 */
#include "engine/render/gl/ScreenTreatment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Noise.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

// Undoes variant(): 6 is past kLifted, so LIFT is set, and 6 % 4 = 2 gives TREAT with DETAIL 1.
std::string ScreenTreatment::Defines(int variant) {
  std::string defines = variant >= kLifted ? "#define LIFT\n" : "";
  if (const int treat = variant % kLifted; treat > 0)
    defines += "#define TREAT\n#define DETAIL " + std::to_string(treat - 1) + "\n";
  return defines;
}

void ScreenTreatment::Apply(const GlProgram& program) const {
  program.Set(program.Uniform("uLift"), lift);
  if (!on) return;
  program.Set(program.Uniform("uGrainShift"), grainShift);
  program.Set(program.Uniform("uGrain"), grain);
  program.Set(program.Uniform("uVignette"), vignette);
  const glm::vec2 centre = glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
  // In window pixels, offset included, to match gl_FragCoord. A 1280 x 720 view at the origin
  // gives (640, 360, 0.00125).
  program.Set(program.Uniform("uRim"), glm::vec3(centre, 0.9f / static_cast<float>(std::max(viewport.w, 1))));
}

ScreenTreatment TreatmentOf(const PostEffect* effect, int detail, glm::ivec4 viewport, double seconds,
                            float brightness) {
  const float lift = LiftOf(brightness);
  // Without an effect the brightness still applies.
  if (!effect) return {.lift = lift, .viewport = viewport};
  // A new place for the grain's tile each sixtieth of a second.
  const auto tick = static_cast<std::uint32_t>(std::fmod(seconds, 1000.0) * 60);
  return {.on = true,
          .lift = lift,
          .detail = detail,
          .grain = effect->grain * effect->strength,
          .vignette = effect->vignette * effect->strength,
          .grainShift = glm::ivec2(Hash(tick, 1) % 4096, Hash(tick, 2) % 4096),
          .viewport = viewport};
}

}  // namespace engine
