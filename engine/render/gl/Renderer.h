#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/TextureData.h"
#include "engine/render/HeadsetOptics.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/TextCache.h"

namespace engine {

class Canvas;
class GlCanvas;
class LensPass;
class Log;
class PostPass;
class RenderContent;
class RenderTarget;
class Scene;
class SceneRenderer;
struct ScreenTreatment;
class WorldPanels;
struct RenderView;

// Draws a frame into the current OpenGL context: the world at the quality's resolution with the
// world-space panels painted for it, the after-treatment while the scene has a live PostEffect, then
// whatever is drawn on the canvas. For a headset: both eyes, each with the panels and the screen's
// controls ahead of it, through the lenses.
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
  // The world of `scene` for a phone headset over the whole screen: each eye's view (HeadsetViews) on
  // its half, with the panels painted for this frame and what `ahead` paints, on a canvas of half the
  // screen's width standing ahead of the eyes (HeadLockedPlacement), through the lenses.
  void DrawHeadset(Scene& scene, glm::ivec2 screen, const RenderQuality& quality, double seconds,
                   const HeadsetOptics& optics, const std::function<void(Canvas&)>& ahead);
  // A world-space panel's picture of `pixels`, painted on the canvas until EndPanel, then drawn in
  // the next frame drawn where `placement` puts a unit square centred on the origin; null when no
  // picture can be made. `key` tells the panels apart from frame to frame; `overWorld` draws it over
  // whatever the world put nearer.
  Canvas* BeginPanel(const void* key, glm::ivec2 pixels, const glm::mat4& placement, bool overWorld);
  void EndPanel();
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
  std::unique_ptr<WorldPanels> panels_;
  std::unique_ptr<LensPass> lens_;
  const Log& log_;
  bool reportedTarget_ = false;

  bool PrepareTarget(glm::ivec2 size, int samples);
  void DrawPanels(const RenderView& view) const;
  void DrawTreatedWorld(Scene& scene, const RenderView* view, const RenderQuality& quality, double seconds,
                        const ScreenTreatment& treatment);
};

}  // namespace engine
