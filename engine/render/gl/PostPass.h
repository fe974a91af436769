#pragma once

#include <glm/glm.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class PostEffect;
class RenderTarget;

// Puts the drawn world on the screen at the screen's size: through the after-treatment while a
// PostEffect is live, else as it is. The treatment has one program per detail level, with and
// without the wavering, and for a world drawn at the screen's size or not, each built on first use,
// so each frame runs only the work it shows.
class PostPass {
 public:
  static constexpr int kDetailLevels = 3;

  explicit PostPass(const Log& log);
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  bool ready() const { return ready_; }

  // Into the bound frame of `screen` pixels; `effect` null for none; `detail` clamped to the levels.
  void Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, int detail, double seconds);

 private:
  struct Variant {
    GlProgram program;
    bool made = false;
  };
  // effect false: the plain copy (detail and waver unused).
  const GlProgram& ProgramFor(bool effect, int detail, bool waver, bool sameSize);

  const Log& log_;
  Variant copies_[2];                  // [same size]
  Variant effects_[kDetailLevels][2][2];  // [detail][wavering][same size]
  unsigned grainTile_ = 0;
  unsigned emptyVertexArray_ = 0;
  bool ready_ = false;
};

}  // namespace engine
