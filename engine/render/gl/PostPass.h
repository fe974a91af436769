#pragma once

#include <glm/glm.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class PostEffect;
class RenderTarget;

// Puts the drawn world on the screen at the screen's size: through the after-treatment while a
// PostEffect is live, else as it is. The treatment has one program per detail level, with and
// without the wavering, so each frame runs only the work it shows.
class PostPass {
 public:
  static constexpr int kDetailLevels = 3;

  explicit PostPass(const Log& log);
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  bool ready() const;

  // Into the bound frame of `screen` pixels; `effect` null for none; `detail` clamped to the levels.
  void Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds);

 private:
  GlProgram copy_;
  GlProgram effects_[kDetailLevels][2];  // [detail][wavering]
  unsigned emptyVertexArray_ = 0;
};

}  // namespace engine
