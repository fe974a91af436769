/*
 * Sequences a frame: the world, its panels, the screen or lens pass, and the canvas on top. Flat
 * views go straight to the screen or through the off-screen target, while a headset frame always
 * takes the target. The target and the canvas are each a single shared object, so panels are
 * painted and closed before the world that shows them is drawn, and canvas uses cannot nest.
 */
#include "engine/render/gl/Renderer.h"

#include "engine/render/gl/GlApi.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/EyeViews.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlCanvas.h"
#include "engine/render/gl/LensPass.h"
#include "engine/render/gl/PostPass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/WorldPanels.h"

#include <glm/gtc/matrix_transform.hpp>
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The first live effect in the scene's walking order wins; the walk itself goes on to the end, and
// `found` keeps later ones from replacing it.
const PostEffect* LiveEffect(const Scene& scene) {
  const PostEffect* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    const PostEffect* effect = object.Get<PostEffect>();
    if (!found && effect && effect->live()) found = effect;
  });
  return found;
}

}  // namespace

Renderer::Renderer(RenderContent& content, const Log& log, const FontFiles& fonts)
    : world_(std::make_unique<SceneRenderer>(content, log)),
      post_(std::make_unique<PostPass>(log)),
      target_(std::make_unique<RenderTarget>()),
      canvas_(std::make_unique<GlCanvas>(content, log, fonts)),
      panels_(std::make_unique<WorldPanels>(log)),
      lens_(std::make_unique<LensPass>(log)),
      log_(log) {}

// Defaulted here, where the held classes are complete; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
Renderer::~Renderer() = default;

bool Renderer::ready() const {
  return world_->ready() && post_->ready() && canvas_->ready() && panels_->ready() && lens_->ready();
}

void Renderer::DrawWorld(Scene* scene, glm::ivec2 screen, const RenderQuality& quality, double seconds) {
  if (!scene) {
    Clear(screen, glm::vec3(0));
    return;
  }
  const std::optional<RenderView> view = MainCameraView(*scene, glm::ivec4(0, 0, screen));
  DrawView(*scene, view ? &*view : nullptr, screen, quality, seconds);
}

// Straight to the screen when every pixel can be treated on its own; through the off-screen frame
// for fewer pixels, anti-aliasing (multisampled or smoothed in the screen pass), colour fringes or
// the wavering.
void Renderer::DrawView(Scene& scene, const RenderView* view, glm::ivec2 screen, const RenderQuality& quality, double seconds) {
  const PostEffect* effect = LiveEffect(scene);
  const float scale = std::clamp(quality.resolutionScale, 0.25f, 1.0f);
  const glm::ivec4 whole(0, 0, screen);
  // Detail 2 rules out the direct route only while an effect is live, so with no effect a
  // full-size frame without anti-aliasing still goes straight to the screen. A resolutionScale of
  // 1.5 was clamped to 1 and counts as full size.
  if (scale >= 1 && quality.multisamples == 0 && !quality.smoothEdges && (!effect || (quality.effectDetail < 2 && effect->distortion <= 0))) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const ScreenTreatment treatment =
        TreatmentOf(effect, quality.effectDetail, view ? view->viewport : whole, seconds, quality.brightness);
    DrawTreatedWorld(scene, view, quality, seconds, treatment);
    // Panels follow the backdrop, which paints wherever the depth is still far and could cover a
    // panel that left no depth behind.
    if (view) DrawPanels(*view);
    panels_->EndFrame();
    return;
  }
  // A 1920 x 1080 screen at scale 0.5 gives 960 x 540; the lower bound keeps a tiny screen from
  // rounding to a target with no pixels.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  if (!PrepareTarget(size, quality.multisamples)) {
    Clear(screen, glm::vec3(0));
    return;
  }
  target_->BindForDrawing();
  std::optional<RenderView> scaled;
  // The view's viewport is in screen pixels, so a copy is pointed at the whole target and the
  // caller's view stays as it was.
  if (view) scaled = *view, scaled->viewport = glm::ivec4(0, 0, size);
  // The world gets an empty treatment because the screen pass below applies the real one; giving
  // it here too would treat the picture twice.
  world_->Draw(scene, scaled ? &*scaled : nullptr, quality, seconds, ScreenTreatment{});
  if (scaled) DrawPanels(*scaled);
  panels_->EndFrame();
  target_->Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  post_->Draw(*target_, screen, effect, TreatmentOf(effect, quality.effectDetail, whole, seconds, quality.brightness),
              seconds, quality.smoothEdges);
}

bool Renderer::PrepareTarget(glm::ivec2 size, int samples) {
  // A driver that refuses the sample count gets a second chance without multisampling. This runs
  // every frame, so the flag keeps a lasting failure to one log line.
  if (target_->Prepare(size, samples) || target_->Prepare(size, 0)) return true;
  if (!reportedTarget_) log_.Error("render: no off-screen frame can be made; the world is not drawn");
  reportedTarget_ = true;
  return false;
}

// A world drawn straight to the screen is treated in its own shaders, and so is what it leaves
// undrawn: the backdrop, which then covers those pixels in place of the clear.
void Renderer::DrawTreatedWorld(Scene& scene, const RenderView* view, const RenderQuality& quality, double seconds,
                                const ScreenTreatment& treatment) {
  // Settled before the world is drawn, since the world must know whether a backdrop will follow.
  // The test order also avoids building a backdrop program for a treatment that changes nothing.
  const bool canDrawBackdrop = (treatment.on || treatment.lifted()) && post_->BackdropReady(treatment);
  if (world_->Draw(scene, view, quality, seconds, treatment, canDrawBackdrop))
    post_->DrawBackdrop(world_->backdrop(), treatment);
}

void Renderer::DrawPanels(const RenderView& view) const { panels_->Draw(view.projection * view.view); }

// The after-treatment's detail stops short of the colour fringes, which only a screen pass of the
// flat frame gives: through the lenses each eye takes it in its own shaders.
void Renderer::DrawHeadset(Scene& scene, glm::ivec2 screen, const RenderQuality& quality, double seconds,
                           const HeadsetOptics& optics, const std::function<void(Canvas&)>& ahead) {
  // The lenses show the middle of each eye's view magnified by 1 / lensFill: a frame that much
  // smaller still gives the middle one drawn pixel for each on the screen.
  const float scale = std::clamp(quality.resolutionScale * std::clamp(optics.lensFill, 0.5f, 1.0f), 0.25f, 1.0f);
  // With resolutionScale 1 and lensFill 0.8, a 2000 x 1000 screen gives a 1600 x 800 target. The
  // minimum width of 2 leaves each eye at least one column.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(2, 1));
  if (!PrepareTarget(size, quality.multisamples)) {
    panels_->EndFrame();
    Clear(screen, glm::vec3(0));
    return;
  }
  target_->BindForDrawing();
  const std::optional<EyeViews> views = HeadsetViews(scene, size, optics.eyeDistance);
  // Without eye views this only clears the target; the loop below is skipped and the lenses show
  // the cleared picture.
  if (!views) world_->Draw(scene, nullptr, quality, seconds, ScreenTreatment{});
  // Sized from the screen, not the target, so the controls keep their layout when the resolution
  // scale changes: 2000 x 1000 gives 1000 x 1000.
  const glm::ivec2 canvas = glm::max(glm::ivec2(screen.x / 2, screen.y), glm::ivec2(1));
  // The canvas's square runs from -1 to 1, the placement's from -0.5 to 0.5.
  const glm::mat4 standing =
      views ? HeadLockedPlacement(views->centre, optics.hudDistance, optics.hudSpan,
                                  static_cast<float>(canvas.x) / static_cast<float>(canvas.y)) *
                  glm::scale(glm::mat4(1), glm::vec3(0.5f, 0.5f, 1))
            : glm::mat4(1);
  // The callback runs once for each eye, so anything it does besides painting is repeated within
  // the frame.
  for (std::size_t side = 0; views && side < views->eyes.size(); ++side) {
    const RenderView& eye = views->eyes[side];
    const ScreenTreatment treatment =
        TreatmentOf(LiveEffect(scene), std::min(quality.effectDetail, 1), eye.viewport, seconds, quality.brightness);
    DrawTreatedWorld(scene, &eye, quality, seconds, treatment);
    DrawPanels(eye);
    if (!ahead) continue;
    // The placed canvas draws into whatever viewport is bound, so it has to come after this eye's
    // world and before the next eye's.
    canvas_->BeginPlaced(canvas, eye.projection * eye.view * standing);
    ahead(*canvas_);
    canvas_->End();
  }
  panels_->EndFrame();
  target_->Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  lens_->Draw(*target_, screen, optics);
}

// Null means the canvas was never begun, so only a non-null result is to be paired with EndPanel.
Canvas* Renderer::BeginPanel(const void* key, glm::ivec2 pixels, const glm::mat4& placement, bool overWorld) {
  if (!panels_->BeginPanel(key, pixels, placement, overWorld)) return nullptr;
  canvas_->Begin(pixels);
  return canvas_.get();
}

void Renderer::EndPanel() {
  // Ended before the screen is bound again, or quads still waiting in the batch would land on the
  // screen instead of the panel's picture.
  canvas_->End();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Canvas& Renderer::BeginCanvas(glm::ivec2 screen) {
  canvas_->Begin(screen);
  return *canvas_;
}

void Renderer::EndCanvas() { canvas_->End(); }

TextureData Renderer::ReadScreen(glm::ivec2 screen) const {
  TextureData picture(screen.x, screen.y, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  // GL's rows run from the bottom; pictures' from the top.
  const std::size_t row = static_cast<std::size_t>(screen.x) * 4;
  std::vector<std::uint8_t> swap(row);
  // Rows swap in pairs up to the middle: with a height of 5, rows 0 and 4 then 1 and 3 trade
  // places, and row 2 stays.
  for (int y = 0; y < screen.y / 2; ++y) {
    std::uint8_t* top = picture.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = picture.rgba.data() + static_cast<std::size_t>(screen.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // Blending can leave other alpha values in the frame; the picture is made opaque so they do not
  // show as transparency.
  for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 255;
  return picture;
}

void Renderer::Clear(glm::ivec2 screen, glm::vec3 colour) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glClearColor(colour.r, colour.g, colour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
