#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// Where an on-screen object sits inside its parent's rectangle (the screen for a root), in the
// pixels of a 1920 x 1080 reference screen scaled to the real one. Origin at the bottom left.
// The anchors are fractions of the parent: equal anchors pin the object to a point, apart they
// stretch it with the parent. The pivot is the object's own point that sits at the anchors' point
// (taken at the pivot's fraction between them) plus `offset`; `size` adds to the anchors' span.
class UiRect : public Cloneable<UiRect> {
 public:
  UiRect() = default;
  UiRect(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size)
      : anchorMin(anchor), anchorMax(anchor), pivot(pivot), offset(offset), size(size) {}

  // Stretched over the whole parent, less `inset` reference pixels on every side.
  static UiRect Fill(float inset = 0) {
    UiRect rect({0, 0}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    rect.anchorMax = {1, 1};
    return rect;
  }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offset{0};
  glm::vec2 size{160, 48};
};

}  // namespace engine
