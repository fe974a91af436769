#pragma once

#include <glm/glm.hpp>

namespace murk {

// A part of the screen as fractions of its width and height, origin at the bottom left.
struct ScreenRect {
  glm::vec2 min{0};
  glm::vec2 max{0};
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

}  // namespace murk
