/*
 * Keeps a texture-backed frame and, when samples are asked for, a second multisampled frame in
 * front of it. A frame's calls run Prepare, BindForDrawing, the drawing, Resolve, then
 * BindTexture; Prepare builds anew only when the size or sample count changes.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // Without multisampling both names are the same frame, which must be deleted once.
  if (drawFrame_ && drawFrame_ != resolvedFrame_) glDeleteFramebuffers(1, &drawFrame_);
  if (resolvedFrame_) glDeleteFramebuffers(1, &resolvedFrame_);
  if (colourTexture_) glDeleteTextures(1, &colourTexture_);
  if (colourSamples_) glDeleteRenderbuffers(1, &colourSamples_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  resolvedFrame_ = colourTexture_ = drawFrame_ = colourSamples_ = depth_ = 0;
  // Prepare asks for at least 1 x 1, so the zero size never matches and the next call builds
  // again.
  size_ = glm::ivec2(0);
  samples_ = -1;
}

bool RenderTarget::Prepare(glm::ivec2 size, int samples) {
  size = glm::max(size, glm::ivec2(1));
  if (size == size_ && samples == samples_) return true;
  Release();
  size_ = size;
  samples_ = samples;
  glGenTextures(1, &colourTexture_);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter wants mipmaps, and this texture has none: without a plain filter
  // it could not be read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &resolvedFrame_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFrame_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  drawFrame_ = resolvedFrame_;
  if (samples > 0) {
    glGenFramebuffers(1, &drawFrame_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFrame_);
    glGenRenderbuffers(1, &colourSamples_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourSamples_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourSamples_);
  }
  // The frame being drawn into is still bound here, so the depth goes to it; its sample count must
  // match the colour's or the frame is incomplete.
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) Release();
  return complete;
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFrame_);
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Resolve() const {
  if (drawFrame_ == resolvedFrame_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFrame_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFrame_);
  // A multisample resolve needs both rectangles the same size, so any scaling waits for the pass
  // that reads the texture.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
}

}  // namespace engine
