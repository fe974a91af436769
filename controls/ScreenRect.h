#pragma once

#include <glm/glm.hpp>

namespace murk {

// A screen area in pixels, origin at the bottom left, as touches are given.
struct ScreenRect {
  glm::vec2 min{0};
  glm::vec2 max{0};
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

}  // namespace murk
