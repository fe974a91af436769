#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/ui/Layout.h"

namespace engine {

class Arrow;
class Canvas;
class Scene;
class SceneObject;
class TextField;
class WorldCanvas;

// An on-screen object the pointer can work (button, toggle, slider, text field), where it was drawn.
struct UiTarget {
  Ref<SceneObject> object;
  ScreenBox box;
};

// What the pointer is doing, for drawing hover and press states and the text caret.
struct UiState {
  const SceneObject* hovered = nullptr;
  const SceneObject* pressed = nullptr;
  const TextField* editing = nullptr;
  bool caretShown = false;
};

// Draws a scene's on-screen parts (panels, labels, images, raw images, arrows, gauges, toggles, text
// fields, buttons) through a canvas, parents before children, laid out by their UiRects (an object without
// one fills its parent). Inactive objects, disabled parts and objects not shown on the screen's shape
// are not drawn. A subtree under a
// WorldCanvas stands in the world: the screen's painting leaves it out, and PaintWorldCanvas paints
// it alone on a canvas of its own.
class UiPainter {
 public:
  // Draws and lists the pointer's targets in drawing order, topmost last.
  void Paint(const Scene& scene, Canvas& canvas, const UiState& state, std::vector<UiTarget>& targets);
  // The panel's subtree over the whole of `canvas`, whose pixels are `canvas.size() / panel.size`
  // of its reference pixels.
  void PaintWorldCanvas(const WorldCanvas& panel, Canvas& canvas, const UiState& state);

 private:
  void PaintObject(SceneObject& object, const ScreenBox& parent);
  void PaintSubtree(SceneObject& object, const ScreenBox& box);
  void PaintParts(SceneObject& object, const ScreenBox& box);
  void PaintArrow(const Arrow& arrow, const ScreenBox& box);
  void PaintButton(SceneObject& object, const ScreenBox& box);
  void PaintToggle(SceneObject& object, const ScreenBox& box);
  void PaintGauge(SceneObject& object, const ScreenBox& box);
  void PaintTextField(SceneObject& object, const ScreenBox& box);
  void PaintLabel(SceneObject& object, const ScreenBox& box);

  Canvas* canvas_ = nullptr;
  const UiState* state_ = nullptr;
  std::vector<UiTarget>* targets_ = nullptr;
  LayoutFrame frame_;
  float scale_ = 1;
};

// Where a world-space panel stands: the placement of a unit square centred on the origin that makes
// it the panel's rectangle in the world.
glm::mat4 PanelPlacement(const WorldCanvas& panel);

}  // namespace engine
