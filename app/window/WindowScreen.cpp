#include "app/window/WindowScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/png/PngFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldCanvas.h"

namespace murk {
namespace {

// Debian's fonts-dejavu-core.
engine::FontFiles GameFonts() {
  const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
  return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", dir / "DejaVuSansMono.ttf"};
}

// The text caret blinks twice a second.
bool CaretShown(double seconds) { return std::fmod(seconds, 1.0) < 0.5; }

// A panel's picture has at least this many pixels for each of its reference pixels, within a side's
// bounds; on a taller screen as many as a panel 2 m before the headset's lens centre covers there
// (each of its reference pixels a screen line's share of 0.00075), so its text stays sharp.
constexpr float kLeastPanelPixelsPerReferencePixel = 0.6f;
constexpr float kPanelPixelsPerReferencePixelAndScreenLine = 0.00075f;
constexpr int kLargestPanelSide = 2048;

// The gaze's mark at the centre of the view: a pale ring with a dark rim, seen on light and dark.
void DrawReticle(engine::Canvas& canvas) {
  const glm::vec2 centre = canvas.size() / 2.0f;
  const float radius = std::max(6.0f, canvas.size().y * 0.016f);
  canvas.Disc(centre, radius + 2, {0, 0, 0, 0.6f}, 7);
  canvas.Disc(centre, radius, {0.95f, 0.95f, 0.95f, 0.95f}, 4);
}

}  // namespace

WindowScreen::WindowScreen(std::unique_ptr<VisualContent> content, const engine::Log& log)
    : content_(std::move(content)), renderer_(*content_, log, GameFonts()) {}

void WindowScreen::Draw(engine::Scene* scene, glm::ivec2 pixels, const engine::RenderQuality& quality, double seconds,
                        const Overlay& overlay, const engine::HeadsetOptics* headset) {
  if (scene) PaintWorldPanels(*scene, pixels, seconds);
  if (scene && headset) {
    DrawForHeadset(*scene, pixels, quality, seconds, overlay, *headset);
    return;
  }
  renderer_.DrawWorld(scene, pixels, quality, seconds);
  PaintControls(scene, renderer_.BeginCanvas(pixels), seconds, overlay);
  renderer_.EndCanvas();
}

void WindowScreen::DrawForHeadset(engine::Scene& scene, glm::ivec2 pixels, const engine::RenderQuality& quality,
                                  double seconds, const Overlay& overlay, const engine::HeadsetOptics& headset) {
  // Once for each eye: the controls are drawn where they stand, not copied from a picture.
  renderer_.DrawHeadset(scene, pixels, quality, seconds, headset, [&](engine::Canvas& canvas) {
    PaintControls(&scene, canvas, seconds, overlay);
    DrawReticle(canvas);
  });
  targets_.clear();
  pointer_.SetTargets(targets_);
}

void WindowScreen::PaintControls(engine::Scene* scene, engine::Canvas& canvas, double seconds, const Overlay& overlay) {
  if (scene)
    painter_.Paint(*scene, canvas, pointer_.state(CaretShown(seconds)), targets_);
  else
    targets_.clear();
  pointer_.SetTargets(targets_);
  if (overlay) overlay(canvas);
}

void WindowScreen::PaintWorldPanels(const engine::Scene& scene, glm::ivec2 screen, double seconds) {
  const float density = std::max(kLeastPanelPixelsPerReferencePixel,
                                 static_cast<float>(screen.y) * kPanelPixelsPerReferencePixelAndScreenLine);
  scene.ForEachObject([&](engine::SceneObject& object) {
    const engine::WorldCanvas* panel = object.Get<engine::WorldCanvas>();
    if (!panel || !panel->live()) return;
    const glm::ivec2 pixels = glm::clamp(glm::ivec2(glm::round(panel->size * density)),
                                         glm::ivec2(1), glm::ivec2(kLargestPanelSide));
    engine::Canvas* canvas = renderer_.BeginPanel(panel, pixels, engine::PanelPlacement(*panel), panel->overWorld);
    if (!canvas) return;
    painter_.PaintWorldCanvas(*panel, *canvas, pointer_.state(CaretShown(seconds)));
    renderer_.EndPanel();
  });
}

bool WindowScreen::Save(const std::filesystem::path& file, glm::ivec2 pixels, std::string& problem) const {
  return engine::WritePng(file, renderer_.ReadScreen(pixels), problem);
}

}  // namespace murk
