#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// Where an on-screen object sits inside its parent's rectangle (the screen for a root), in the
// pixels of the reference screen of the screen's shape (Layout.h) scaled to the real one. Origin at
// the bottom left. The anchors are fractions of the parent: equal anchors pin the object to a point,
// apart they stretch it with the parent. The pivot is the object's own point that sits at the anchors'
// point (taken at the pivot's fraction between them) plus `offset`; `size` adds to the anchors' span.
struct UiPlacement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offset{0};
  glm::vec2 size{160, 48};
};

class UiRect : public Cloneable<UiRect>, public UiPlacement {
 public:
  UiRect() = default;
  UiRect(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size)
      : UiPlacement{anchor, anchor, pivot, offset, size} {}

  // Stretched over the whole parent, less `inset` reference pixels on every side.
  static UiRect Fill(float inset = 0) {
    UiRect rect({0, 0}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    rect.anchorMax = {1, 1};
    return rect;
  }

  // Where it sits on a tall screen, when that differs.
  std::optional<UiPlacement> tall;
  // A pinned object larger than its parent is narrowed to it and moved back inside, so no control
  // leaves its panel; a picture meant to spill over the screen's edges says otherwise.
  bool keepInsideParent = true;

  // Whether it and its children are laid out at all on a wide and on a tall screen.
  bool shownWide = true;
  bool shownTall = true;

  const UiPlacement& On(bool tallScreen) const { return tallScreen && tall ? *tall : *this; }
  bool ShownOn(bool tallScreen) const { return tallScreen ? shownTall : shownWide; }
};

}  // namespace engine
