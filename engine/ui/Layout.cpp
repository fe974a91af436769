/*
 * Turns anchored placements into pixel boxes. The screen's shape picks the reference screen, which
 * gives the scale; Place then applies that scale to offsets and sizes, while anchors stay
 * fractions of the parent. ScreenBoxOf repeats this from the root down to one object.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Narrowed to the parent where wider, then moved back inside it, on each axis.
ScreenBox KeptInside(ScreenBox box, const ScreenBox& parent) {
  for (int axis = 0; axis < 2; ++axis) {
    const float room = parent.max[axis] - parent.min[axis];
    if (box.max[axis] - box.min[axis] > room) {
      const float middle = (box.min[axis] + box.max[axis]) / 2;
      box.min[axis] = middle - room / 2;
      box.max[axis] = middle + room / 2;
    }
    // Once the box fits, at most one of the two terms matters: a box from 90 to 120 in a parent
    // from 0 to 100 shifts by -20, to 70 to 100.
    const float shift = std::max(parent.min[axis] - box.min[axis], 0.0f) - std::max(box.max[axis] - parent.max[axis], 0.0f);
    box.min[axis] += shift;
    box.max[axis] += shift;
  }
  return box;
}

}  // namespace

bool IsTall(glm::vec2 screen) { return screen.y >= screen.x * kTallFrom; }

glm::vec2 ReferenceScreenFor(glm::vec2 screen) { return IsTall(screen) ? kTallReferenceScreen : kReferenceScreen; }

float CanvasScale(glm::vec2 screen) {
  const glm::vec2 reference = ReferenceScreenFor(screen);
  // The smaller ratio makes both axes fit: 2560x1080 gives min(1.33, 1) = 1.
  return std::max(0.0f, std::min(screen.x / reference.x, screen.y / reference.y));
}

LayoutFrame LayoutFrameFor(glm::vec2 screen) { return {CanvasScale(screen), IsTall(screen)}; }

ScreenBox Place(const UiRect& rect, const ScreenBox& parent, LayoutFrame frame) {
  const UiPlacement& at = rect.On(frame.tall);
  const glm::vec2 parentSize = parent.size();
  const glm::vec2 spanMin = parent.min + at.anchorMin * parentSize;
  const glm::vec2 spanMax = parent.min + at.anchorMax * parentSize;
  // The size is added to the anchored span, so a negative one leaves margins: a span of 800 with
  // size -40 at scale 0.5 gives 780.
  const glm::vec2 size = glm::max(spanMax - spanMin + at.size * frame.scale, glm::vec2(0));
  const glm::vec2 pivotAt = glm::mix(spanMin, spanMax, at.pivot) + at.offset * frame.scale;
  const glm::vec2 min = pivotAt - at.pivot * size;
  const ScreenBox box{min, min + size};
  const bool pinned = at.anchorMin == at.anchorMax;
  return pinned && rect.keepInsideParent ? KeptInside(box, parent) : box;
}

ScreenBox ScreenBoxOf(const SceneObject& object, glm::vec2 screen) {
  const ScreenBox parent = object.parent() ? ScreenBoxOf(*object.parent(), screen) : ScreenBox{{0, 0}, screen};
  const UiRect* rect = object.Get<UiRect>();
  return rect ? Place(*rect, parent, LayoutFrameFor(screen)) : parent;
}

}  // namespace engine
