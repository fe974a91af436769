#pragma once

#include <glm/glm.hpp>

namespace engine {

// An off-screen picture with depth that the world is drawn into, at its own size and, with
// multisampling, resolved into a plain texture for the screen pass to read.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it this size and sample count, if it is not already; false when the driver refuses.
  bool Prepare(glm::ivec2 size, int samples);
  void BindForDrawing() const;
  // Multisampled: folds the samples into the texture. Plain: nothing to do.
  void Resolve() const;
  void BindTexture(int unit) const;
  glm::ivec2 size() const { return size_; }

 private:
  void Release();

  glm::ivec2 size_{0};
  int samples_ = -1;
  unsigned resolvedFrame_ = 0;
  unsigned colourTexture_ = 0;
  unsigned drawFrame_ = 0;  // the multisampled frame; the resolved one when not multisampling
  unsigned colourSamples_ = 0;
  unsigned depth_ = 0;
};

}  // namespace engine
