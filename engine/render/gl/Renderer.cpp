#include "engine/render/gl/Renderer.h"

#include "engine/render/gl/GlApi.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlCanvas.h"
#include "engine/render/gl/PostPass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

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
      log_(log) {}

Renderer::~Renderer() = default;

bool Renderer::ready() const { return world_->ready() && post_->ready() && canvas_->ready(); }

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
  if (scale >= 1 && quality.multisamples == 0 && !quality.smoothEdges && (!effect || (quality.effectDetail < 2 && effect->distortion <= 0))) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const ScreenTreatment treatment = TreatmentOf(effect, quality.effectDetail, view ? view->viewport : whole, seconds);
    post_->BindGrain();
    world_->Draw(scene, view, quality, seconds, treatment);
    if (treatment.on) post_->DrawBackdrop(world_->backdrop(), treatment);
    return;
  }
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
  if (!target_->Prepare(size, quality.multisamples) && !target_->Prepare(size, 0)) {
    if (!reportedTarget_) log_.Error("render: no off-screen frame can be made; the world is not drawn");
    reportedTarget_ = true;
    Clear(screen, glm::vec3(0));
    return;
  }
  target_->BindForDrawing();
  std::optional<RenderView> scaled;
  if (view) scaled = *view, scaled->viewport = glm::ivec4(0, 0, size);
  world_->Draw(scene, scaled ? &*scaled : nullptr, quality, seconds, ScreenTreatment{});
  target_->Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  post_->Draw(*target_, screen, effect, TreatmentOf(effect, quality.effectDetail, whole, seconds), seconds,
              quality.smoothEdges);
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
  for (int y = 0; y < screen.y / 2; ++y) {
    std::uint8_t* top = picture.rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = picture.rgba.data() + static_cast<std::size_t>(screen.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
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
