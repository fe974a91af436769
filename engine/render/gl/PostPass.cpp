#include "engine/render/gl/PostPass.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/PostEffect.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

PostPass::PostPass(const Log& log)
    : copy_("copy", shaders::kScreenVertex, shaders::kCopyFragment, log),
      effect_("effect", shaders::kScreenVertex, shaders::kEffectFragment, log) {
  // The core profile draws nothing without a vertex array bound, even one with no attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
}

PostPass::~PostPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void PostPass::Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  world.BindTexture(0);
  const GlProgram& program = effect ? effect_ : copy_;
  program.Use();
  program.Set(program.Uniform("uScene"), 0);
  if (effect) {
    // Wrapped so the grain's pattern keeps its precision in a long session.
    program.Set(program.Uniform("uTime"), static_cast<float>(std::fmod(seconds, 1000.0)));
    program.Set(program.Uniform("uGrain"), effect->grain);
    program.Set(program.Uniform("uVignette"), effect->vignette);
    program.Set(program.Uniform("uAberration"), effect->aberration);
    program.Set(program.Uniform("uDistortion"), effect->distortion);
    program.Set(program.Uniform("uDetail"), detail);
    program.Set(program.Uniform("uScreen"), glm::vec2(screen));
  }
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
