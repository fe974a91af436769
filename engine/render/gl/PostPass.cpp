/*
 * Draws one triangle over the whole frame, either to copy or treat an off-screen world or to fill
 * the far-depth pixels behind a world drawn directly. Both drawing calls first turn their settings
 * into a slot in a table of variants, and a shared step builds that slot's shader program the
 * first time it is wanted. A program that failed to build makes the draw return without painting.
 */
#include "engine/render/gl/PostPass.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/PostEffect.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

PostPass::PostPass(const Log& log) : log_(log) {
  // The core profile draws nothing without a vertex array bound, even one with no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
  // Readiness rests on this one copy program; the other variants are checked when they are drawn.
  ready_ = ProgramFor(nullptr, {}, false, false).ready();
}

PostPass::~PostPass() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

const GlProgram& PostPass::Made(Variant& variant, const char* name, const char* fragment, const std::string& defines) {
  if (variant.made) return variant.program;
  // Marked before building, so a variant that fails is not compiled again every frame; its unready
  // program is simply handed back.
  variant.made = true;
  const std::string source = std::string(shaders::kTreatment) + shaders::kScreenRead + fragment;
  variant.program = GlProgram(name, shaders::kScreenVertex, source, log_, defines);
  return variant.program;
}

const GlProgram& PostPass::ProgramFor(const PostEffect* effect, const ScreenTreatment& treatment, bool sameSize,
                                      bool smooth) {
  const bool waver = effect && effect->distortion > 0;
  // A wavering picture is read away from the pixel's own place.
  sameSize = sameSize && !waver;
  // Smoothing needs a one-to-one read. With equal sizes, smoothing asked and distortion 0.5,
  // wavering clears both flags and `read` below becomes 0.
  smooth = smooth && sameSize;
  // Without an effect only the lift is given.
  std::string defines = ScreenTreatment::Defines(effect ? treatment.variant() : ScreenTreatment{.lift = treatment.lift}.variant());
  if (waver) defines += "#define WAVER\n";
  if (sameSize) defines += "#define SAME_SIZE\n";
  if (smooth) defines += "#define SMOOTH_EDGES\n";
  const int read = smooth ? 2 : sameSize ? 1 : 0;
  const int lifted = treatment.lifted() ? 1 : 0;
  if (!effect) return Made(copies_[lifted][read], "copy", shaders::kCopyFragment, defines);
  const int detail = std::clamp(treatment.detail, 0, kDetailLevels - 1);
  return Made(effects_[detail][waver ? 1 : 0][read][lifted], "effect", shaders::kEffectFragment, defines);
}

void PostPass::DrawScreenTriangle() const {
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void PostPass::Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, const ScreenTreatment& treatment,
                    double seconds, bool smoothEdges) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  world.BindTexture(0);
  const GlProgram& program = ProgramFor(effect, treatment, world.size() == screen, smoothEdges);
  if (!program.ready()) return;
  program.Use();
  program.Set(program.Uniform("uScene"), 0);
  treatment.Apply(program);
  if (effect) {
    // Wrapped so the wavering keeps its precision in a long session.
    program.Set(program.Uniform("uTime"), static_cast<float>(std::fmod(seconds, 1000.0)));
    // Strength scales the amounts but not the choice of program: at strength 0 a wavering effect
    // still runs its WAVER variant, with a distortion of 0.
    program.Set(program.Uniform("uAberration"), effect->aberration * effect->strength);
    program.Set(program.Uniform("uDistortion"), effect->distortion * effect->strength);
  }
  DrawScreenTriangle();
}

const GlProgram& PostPass::BackdropFor(const ScreenTreatment& treatment) {
  const int variant = std::clamp(treatment.variant(), 0, ScreenTreatment::kVariants - 1);
  return Made(backdrops_[variant], "backdrop", shaders::kBackdropFragment,
              ScreenTreatment::Defines(variant) + "#define BACKDROP\n");
}

void PostPass::DrawBackdrop(glm::vec3 colour, const ScreenTreatment& treatment) {
  const GlProgram& program = BackdropFor(treatment);
  if (!program.ready()) return;
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a triangle at the far depth pass where the depth is still the cleared 1.0;
  // a strict less would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program.Use();
  program.Set(program.Uniform("uColour"), colour);
  treatment.Apply(program);
  DrawScreenTriangle();
  // glClear obeys the depth mask, so leaving writes off would keep the next depth clear from
  // working.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
