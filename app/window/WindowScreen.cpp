#include "app/window/WindowScreen.h"

#include <cmath>

#include "engine/render/PngFile.h"
#include "engine/scene/Scene.h"

namespace murk {
namespace {

// Debian's fonts-dejavu-core.
engine::FontFiles GameFonts() {
  const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
  return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", dir / "DejaVuSansMono.ttf"};
}

// The text caret blinks twice a second.
bool CaretShown(double seconds) { return std::fmod(seconds, 1.0) < 0.5; }

}  // namespace

WindowScreen::WindowScreen(std::unique_ptr<VisualContent> content, const engine::Log& log)
    : content_(std::move(content)), renderer_(*content_, log, GameFonts()) {}

void WindowScreen::Draw(engine::Scene* scene, glm::ivec2 pixels, const engine::RenderQuality& quality, double seconds,
                        const Overlay& overlay) {
  renderer_.DrawWorld(scene, pixels, quality, seconds);
  engine::Canvas& canvas = renderer_.BeginCanvas(pixels);
  if (scene)
    painter_.Paint(*scene, canvas, pointer_.state(CaretShown(seconds)), targets_);
  else
    targets_.clear();
  pointer_.SetTargets(targets_);
  if (overlay) overlay(canvas);
  renderer_.EndCanvas();
}

bool WindowScreen::Save(const std::filesystem::path& file, glm::ivec2 pixels, std::string& problem) const {
  return engine::WritePng(file, renderer_.ReadScreen(pixels), problem);
}

}  // namespace murk
