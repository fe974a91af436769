#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/RenderQuality.h"
#include "engine/render/TextureData.h"
#include "engine/render/gl/TextCache.h"

namespace engine {

class Canvas;
class GlCanvas;
class Log;
class PostPass;
class RenderContent;
class RenderTarget;
class Scene;
class SceneRenderer;
struct RenderView;

// Draws a frame into the current OpenGL context: the world at the quality's resolution, the
// after-treatment while the scene has a live PostEffect, then whatever is drawn on the canvas.
class Renderer {
 public:
  Renderer(RenderContent& content, const Log& log, const FontFiles& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // False when the shaders would not build: nothing can be drawn.
  bool ready() const;

  // The world of `scene` (none: the screen is cleared) over the whole screen of `screen` pixels, as
  // its main camera sees it.
  void DrawWorld(Scene* scene, glm::ivec2 screen, const RenderQuality& quality, double seconds);
  // The world of `scene` as `view` sees it (none: only cleared), on a screen of `screen` pixels.
  void DrawView(Scene& scene, const RenderView* view, glm::ivec2 screen, const RenderQuality& quality, double seconds);
  // On-screen drawing over the world until EndCanvas.
  Canvas& BeginCanvas(glm::ivec2 screen);
  void EndCanvas();
  // What is on the screen now, rows from the top; call before the frame is shown.
  TextureData ReadScreen(glm::ivec2 screen) const;
  void Clear(glm::ivec2 screen, glm::vec3 colour) const;

 private:
  std::unique_ptr<SceneRenderer> world_;
  std::unique_ptr<PostPass> post_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<GlCanvas> canvas_;
  const Log& log_;
  bool reportedTarget_ = false;
};

}  // namespace engine
