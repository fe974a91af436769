/*
 * Uploads RGBA pixels as a 2D texture and binds it to a unit for drawing. A picture marked as
 * repeating wraps around and gets mip levels; others are clamped at the edge and have just the
 * full size.
 */
#include "engine/render/gl/GpuTexture.h"

#include "engine/render/gl/GlApi.h"

#include "engine/render/MipLevels.h"

namespace engine {
namespace {

unsigned Upload(int width, int height, const void* rgba, bool repeats) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without gaps. Had an alignment of 8 been left set, a 3 pixel row of 12 bytes
  // would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without mip levels the filter must be plain linear, as OpenGL's default expects them and would
  // treat the texture as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, repeats ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

// Mipmaps made here rather than by glGenerateMipmap: a software driver would build and run a
// shader for it on the first upload, which costs more than the whole picture's making.
void UploadMipLevels(const TextureData& picture) {
  // Level 0 is already uploaded, so the first smaller picture goes to level 1. Relies on Upload
  // having left the texture bound.
  int level = 0;
  for (const TextureData& smaller : MipLevels(picture))
    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 smaller.rgba.data());
}

}  // namespace

GpuTexture::GpuTexture(const TextureData& picture)
    : id_(Upload(picture.width, picture.height, picture.rgba.data(), picture.repeats)),
      size_(picture.width, picture.height),
      mipmapped_(picture.repeats) {
  if (picture.repeats) UploadMipLevels(picture);
}

GpuTexture::GpuTexture(int width, int height, const void* rgba) : id_(Upload(width, height, rgba, false)), size_(width, height) {}

GpuTexture::~GpuTexture() { glDeleteTextures(1, &id_); }

void GpuTexture::BlendMipLevels(bool blend) const {
  // A mipmap filter on a texture without levels would make it incomplete.
  if (!mipmapped_) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blend ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

void GpuTexture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
