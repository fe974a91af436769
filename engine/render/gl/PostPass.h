#pragma once

#include <glm/glm.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class PostEffect;
class RenderTarget;

// Puts the drawn world on the screen at the screen's size: through the after-treatment while a
// PostEffect is live, else as it is.
class PostPass {
 public:
  explicit PostPass(const Log& log);
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  bool ready() const { return copy_.ready() && effect_.ready(); }

  // Into the bound frame of `screen` pixels; `effect` null for none.
  void Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds);

 private:
  GlProgram copy_;
  GlProgram effect_;
  unsigned emptyVertexArray_ = 0;
};

}  // namespace engine
