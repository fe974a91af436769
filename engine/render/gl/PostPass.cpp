#include "engine/render/gl/PostPass.h"

#include <epoxy/gl.h>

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
  ready_ = ProgramFor(false, 0, false, false).ready() && ProgramFor(true, 0, false, false).ready();
}

PostPass::~PostPass() {
  glDeleteTextures(1, &grainTile_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

const GlProgram& PostPass::ProgramFor(bool effect, int detail, bool waver, bool sameSize) {
  // A wavering picture is read away from the pixel's own place.
  sameSize = sameSize && !waver;
  Variant& variant = effect ? effects_[detail][waver ? 1 : 0][sameSize ? 1 : 0] : copies_[sameSize ? 1 : 0];
  if (variant.made) return variant.program;
  variant.made = true;
  std::string defines = "#define GRAIN_SIZE " + std::to_string(shaders::kGrainSize) + "\n#define DETAIL " +
                        std::to_string(detail) + "\n";
  if (waver) defines += "#define WAVER\n";
  if (sameSize) defines += "#define SAME_SIZE\n";
  const std::string fragment = std::string(shaders::kScreenRead) + (effect ? shaders::kEffectFragment : shaders::kCopyFragment);
  variant.program = GlProgram(effect ? "effect" : "copy", shaders::kScreenVertex, fragment, log_, defines);
  return variant.program;
}

void PostPass::Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds) {
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  world.BindTexture(0);
  const GlProgram& program = ProgramFor(effect != nullptr, std::clamp(detail, 0, kDetailLevels - 1),
                                        effect && effect->distortion > 0, world.size() == screen);
  if (!program.ready()) return;
  program.Use();
  program.Set(program.Uniform("uScene"), 0);
  if (effect) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, grainTile_);
    glActiveTexture(GL_TEXTURE0);
    program.Set(program.Uniform("uGrainTile"), 1);
    // A new place for the grain's tile each sixtieth of a second.
    const auto tick = static_cast<std::uint32_t>(std::fmod(seconds, 1000.0) * 60);
    program.Set(program.Uniform("uGrainShift"), glm::ivec2(Hash(tick, 1) % 4096, Hash(tick, 2) % 4096));
    // Wrapped so the wavering keeps its precision in a long session.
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
