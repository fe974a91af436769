/*
 * Lays the finished pair of eye views over the whole screen with a single triangle, handing the
 * optics to the program as uniforms each time it draws; a program that would not build leaves the
 * bound frame as it was.
 */
#include "engine/render/gl/LensPass.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>

#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

LensPass::LensPass(const Log& log) : program_("lens", shaders::kScreenVertex, shaders::kLensFragment, log) {
  glGenVertexArrays(1, &emptyVertexArray_);
}

LensPass::~LensPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void LensPass::Draw(const RenderTarget& eyes, glm::ivec2 screen, const HeadsetOptics& optics) const {
  if (!program_.ready()) return;
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  eyes.BindTexture(0);
  program_.Use();
  program_.Set(program_.Uniform("uScene"), 0);
  program_.Set(program_.Uniform("uBarrel"), glm::vec2(optics.barrelK1, optics.barrelK2));
  program_.Set(program_.Uniform("uFill"), optics.lensFill);
  program_.Set(program_.Uniform("uChromatic"), optics.chromatic);
  // Width over height of one eye's half: 2000 x 1000 gives 2000 / 2 / 1000 = 1. A zero height
  // counts as 1.
  program_.Set(program_.Uniform("uAspect"), static_cast<float>(screen.x) / 2 / static_cast<float>(std::max(screen.y, 1)));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
