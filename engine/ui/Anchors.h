#pragma once

#include <glm/glm.hpp>

namespace engine::anchors {

// Points of a parent box as fractions of it, origin at the bottom left: where a UiRect hangs.
inline constexpr glm::vec2 kBottomLeft{0, 0};
inline constexpr glm::vec2 kBottom{0.5f, 0};
inline constexpr glm::vec2 kBottomRight{1, 0};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0, 1};
inline constexpr glm::vec2 kTop{0.5f, 1};
inline constexpr glm::vec2 kTopRight{1, 1};

}  // namespace engine::anchors
