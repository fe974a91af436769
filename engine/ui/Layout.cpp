/*
 * Turns anchored rectangles into pixel boxes. ScreenBoxOf climbs to the root first, then places
 * each rectangle inside its parent's box on the way back down, with one scale throughout.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

float CanvasScale(glm::vec2 screen) {
  return std::max(0.0f, std::min(screen.x / kReferenceScreen.x, screen.y / kReferenceScreen.y));
}

ScreenBox Place(const UiRect& rect, const ScreenBox& parent, float scale) {
  const glm::vec2 parentSize = parent.size();
  const glm::vec2 spanMin = parent.min + rect.anchorMin * parentSize;
  const glm::vec2 spanMax = parent.min + rect.anchorMax * parentSize;
  // Equal anchors leave just the scaled size: 160 at scale 0.5 is 80 pixels. A negative size
  // shrinks a stretched span, at most to zero.
  const glm::vec2 size = glm::max(spanMax - spanMin + rect.size * scale, glm::vec2(0));
  const glm::vec2 pivotAt = glm::mix(spanMin, spanMax, rect.pivot) + rect.offset * scale;
  const glm::vec2 min = pivotAt - rect.pivot * size;
  return {min, min + size};
}

ScreenBox ScreenBoxOf(const SceneObject& object, glm::vec2 screen) {
  const ScreenBox parent = object.parent() ? ScreenBoxOf(*object.parent(), screen) : ScreenBox{{0, 0}, screen};
  const UiRect* rect = object.Get<UiRect>();
  return rect ? Place(*rect, parent, CanvasScale(screen)) : parent;
}

}  // namespace engine
