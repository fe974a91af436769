#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/visuals/VisualContent.h"
#include "engine/render/HeadsetOptics.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/TextField.h"  // the pointer holds one
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiPointer.h"

namespace engine {
class Canvas;
class Log;
class Scene;
}  // namespace engine

namespace murk {

// What the window shows: the scene's world with its world-space panels, its on-screen controls with
// the pointer's hover and press states, and whatever the window lays over them; or, for a headset,
// both eyes' views through its lenses, the controls and the overlay standing ahead of the eyes with
// the gaze's reticle at their centre. Needs the window's context to be current.
// Takes the game's content made beforehand, so its pictures are made while the window opens.
class WindowScreen {
 public:
  using Overlay = std::function<void(engine::Canvas&)>;

  WindowScreen(std::unique_ptr<VisualContent> content, const engine::Log& log);
  // False when the renderer's shaders would not build.
  bool ready() const { return renderer_.ready(); }

  // The whole screen of `pixels`; no scene: a black screen under the overlay. With `headset`, drawn
  // for it (the pointer then works no controls: the gaze does).
  void Draw(engine::Scene* scene, glm::ivec2 pixels, const engine::RenderQuality& quality, double seconds,
            const Overlay& overlay, const engine::HeadsetOptics* headset = nullptr);
  // What was drawn last, as a PNG file; false with the reason in `problem`.
  bool Save(const std::filesystem::path& file, glm::ivec2 pixels, std::string& problem) const;
  void Clear(glm::ivec2 pixels) const { renderer_.Clear(pixels, glm::vec3(0)); }

  engine::UiPointer& pointer() { return pointer_; }

 private:
  void PaintWorldPanels(const engine::Scene& scene, glm::ivec2 screen, double seconds);
  void PaintControls(engine::Scene* scene, engine::Canvas& canvas, double seconds, const Overlay& overlay);
  void DrawForHeadset(engine::Scene& scene, glm::ivec2 pixels, const engine::RenderQuality& quality, double seconds,
                      const Overlay& overlay, const engine::HeadsetOptics& headset);

  std::unique_ptr<VisualContent> content_;
  engine::Renderer renderer_;
  engine::UiPainter painter_;
  engine::UiPointer pointer_;
  std::vector<engine::UiTarget> targets_;
};

}  // namespace murk
