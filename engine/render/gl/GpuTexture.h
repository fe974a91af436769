#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TextureData.h"

namespace engine {

// A picture held by the GPU; repeating ones get mipmaps for distant surfaces.
class GpuTexture {
 public:
  explicit GpuTexture(const TextureData& picture);
  // RGBA rows as they come (top row first), clamped; for text.
  GpuTexture(int width, int height, const void* rgba);
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  void Bind(int unit) const;
  // Mipmapped pictures: whether a pixel blends the two nearest mip levels, or reads the nearer one
  // only (half the reads, for a software rasteriser).
  void BlendMipLevels(bool blend) const;
  glm::ivec2 size() const { return size_; }

 private:
  unsigned id_ = 0;
  glm::ivec2 size_{0};
  bool mipmapped_ = false;
};

}  // namespace engine
