/*
 * Draws a box's outline with four Fill calls, so renderers need no outline code of their own.
 */
#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::Outline(const ScreenBox& box, float width, glm::vec4 colour) {
  if (width <= 0) return;
  Fill({box.min, {box.max.x, box.min.y + width}}, colour);
  Fill({{box.min.x, box.max.y - width}, box.max}, colour);
  // The sides stop short of the top and bottom strips, so a translucent colour is not laid twice
  // at the corners.
  Fill({{box.min.x, box.min.y + width}, {box.min.x + width, box.max.y - width}}, colour);
  Fill({{box.max.x - width, box.min.y + width}, {box.max.x, box.max.y - width}}, colour);
}

}  // namespace engine
