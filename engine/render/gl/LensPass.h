#pragma once

#include <glm/glm.hpp>

#include "engine/render/HeadsetOptics.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class RenderTarget;

// Puts a headset's two eye views, drawn side by side off-screen, on the screen through its lenses,
// in one pass (shaders::kLensFragment) of one triangle over the whole screen. Its cost is the three
// filtered reads a pixel; a mesh of cells that leaves out the black past the rims spares too few of
// them: a software rasteriser shades each block of pixels along a triangle's edge once for each
// triangle, and a grid of 32 x 32 cells an eye cost more than the pixels it left out.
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
