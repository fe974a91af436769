#pragma once

#include <glm/glm.hpp>

#include "engine/render/HeadsetOptics.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class RenderTarget;

// Puts a headset's two eye views, drawn side by side off-screen, on the screen through its lenses,
// in one pass (shaders::kLensFragment).
class LensPass {
 public:
  explicit LensPass(const Log& log);
  ~LensPass();
  LensPass(const LensPass&) = delete;
  LensPass& operator=(const LensPass&) = delete;
  bool ready() const { return program_.ready(); }

  // Into the bound frame of `screen` pixels.
  void Draw(const RenderTarget& eyes, glm::ivec2 screen, const HeadsetOptics& optics) const;

 private:
  GlProgram program_;
  unsigned emptyVertexArray_ = 0;
};

}  // namespace engine
