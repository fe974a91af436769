#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneObject;
class UiRect;

// A rectangle on the screen in pixels, origin at the bottom left.
struct ScreenBox {
  glm::vec2 min{0};
  glm::vec2 max{0};

  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

inline constexpr glm::vec2 kReferenceScreen{1920, 1080};

// Reference pixels to real ones: the reference screen scaled to fit inside the real one, so a
// layout made for 16:9 keeps every part on screen from 4:3 to 21:9.
float CanvasScale(glm::vec2 screen);

// Where `rect` lands inside `parent` at `scale`.
ScreenBox Place(const UiRect& rect, const ScreenBox& parent, float scale);

// Where `object` lands on a screen of `screen` pixels, through the rectangles of it and its parents,
// as the painter lays it out; an object without a rectangle takes its parent's.
ScreenBox ScreenBoxOf(const SceneObject& object, glm::vec2 screen);

}  // namespace engine
