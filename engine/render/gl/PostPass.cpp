#include "engine/render/gl/PostPass.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/PostEffect.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

PostPass::PostPass(const Log& log) : copy_("copy", shaders::kScreenVertex, shaders::kCopyFragment, log) {
  for (int detail = 0; detail < kDetailLevels; ++detail)
    for (int waver = 0; waver < 2; ++waver)
      effects_[detail][waver] = GlProgram("effect", shaders::kScreenVertex, shaders::kEffectFragment, log,
                                          "#define DETAIL " + std::to_string(detail) + (waver ? "\n#define WAVER\n" : "\n"));
  // The core profile draws nothing without a vertex array bound, even one with no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
}

PostPass::~PostPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

bool PostPass::ready() const {
  for (const auto& byWaver : effects_)
    for (const GlProgram& program : byWaver)
      if (!program.ready()) return false;
  return copy_.ready();
}

void PostPass::Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  world.BindTexture(0);
  const GlProgram& program =
      effect ? effects_[std::clamp(detail, 0, kDetailLevels - 1)][effect->distortion > 0 ? 1 : 0] : copy_;
  program.Use();
  program.Set(program.Uniform("uScene"), 0);
  if (effect) {
    // Wrapped so the grain's pattern keeps its precision in a long session.
    program.Set(program.Uniform("uTime"), static_cast<float>(std::fmod(seconds, 1000.0)));
    program.Set(program.Uniform("uGrain"), effect->grain);
    program.Set(program.Uniform("uVignette"), effect->vignette);
    program.Set(program.Uniform("uAberration"), effect->aberration);
    program.Set(program.Uniform("uDistortion"), effect->distortion);
    program.Set(program.Uniform("uScreen"), glm::vec2(screen));
  }
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
