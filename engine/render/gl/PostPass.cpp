#include "engine/render/gl/PostPass.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Noise.h"
#include "engine/render/PostEffect.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {
namespace {

// One channel of even noise, repeating; read texel by texel.
unsigned MakeGrainTile() {
  std::vector<std::uint8_t> values(static_cast<std::size_t>(shaders::kGrainSize * shaders::kGrainSize));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(HashUnit(static_cast<unsigned>(i), 41) * 255);
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, shaders::kGrainSize, shaders::kGrainSize, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

}  // namespace

PostPass::PostPass(const Log& log) : log_(log), grainTile_(MakeGrainTile()) {
  // The core profile draws nothing without a vertex array bound, even one with no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
  ready_ = ProgramFor(nullptr, {}, false, false).ready();
}

PostPass::~PostPass() {
  glDeleteTextures(1, &grainTile_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

const GlProgram& PostPass::Made(Variant& variant, const char* name, const char* fragment, const std::string& defines) {
  if (variant.made) return variant.program;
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
  smooth = smooth && sameSize;
  std::string defines = ScreenTreatment::Defines(effect ? treatment.variant() : 0);
  if (waver) defines += "#define WAVER\n";
  if (sameSize) defines += "#define SAME_SIZE\n";
  if (smooth) defines += "#define SMOOTH_EDGES\n";
  const int read = smooth ? 2 : sameSize ? 1 : 0;
  if (!effect) return Made(copies_[read], "copy", shaders::kCopyFragment, defines);
  const int detail = std::clamp(treatment.detail, 0, kDetailLevels - 1);
  return Made(effects_[detail][waver ? 1 : 0][read], "effect", shaders::kEffectFragment, defines);
}

void PostPass::BindGrain() const {
  glActiveTexture(GL_TEXTURE0 + ScreenTreatment::kGrainUnit);
  glBindTexture(GL_TEXTURE_2D, grainTile_);
  glActiveTexture(GL_TEXTURE0);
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
    BindGrain();
    // Wrapped so the wavering keeps its precision in a long session.
    program.Set(program.Uniform("uTime"), static_cast<float>(std::fmod(seconds, 1000.0)));
    program.Set(program.Uniform("uAberration"), effect->aberration);
    program.Set(program.Uniform("uDistortion"), effect->distortion);
  }
  DrawScreenTriangle();
}

void PostPass::DrawBackdrop(glm::vec3 colour, const ScreenTreatment& treatment) {
  const int variant = std::clamp(treatment.variant(), 0, ScreenTreatment::kVariants - 1);
  const GlProgram& program = Made(backdrops_[variant], "backdrop", shaders::kBackdropFragment,
                                  ScreenTreatment::Defines(variant) + "#define BACKDROP\n");
  if (!program.ready()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program.Use();
  program.Set(program.Uniform("uColour"), colour);
  BindGrain();
  treatment.Apply(program);
  DrawScreenTriangle();
  glDepthMask(GL_TRUE);
}

}  // namespace engine
