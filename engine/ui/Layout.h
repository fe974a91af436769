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

// Layouts are made on one reference screen for each shape: a wide one for screens from 4:3 to 32:9,
// and a tall one for screens a quarter higher than wide or more (a phone or a tablet held upright;
// not one eye's half of a headset's view, nor a squarish window), narrow enough that a control
// 60 reference pixels high is a thumb's target (44 points on a phone 390 points wide) and text of
// 18 reference pixels or more reads (13 points).
inline constexpr glm::vec2 kReferenceScreen{1920, 1080};
inline constexpr glm::vec2 kTallReferenceScreen{530, 1100};
inline constexpr float kTallFrom = 1.25f;  // height over width

bool IsTall(glm::vec2 screen);
// The reference screen of the screen's shape.
glm::vec2 ReferenceScreenFor(glm::vec2 screen);

// Reference pixels to real ones: the reference screen of the shape scaled to fit inside the real one,
// so every part stays on screen.
float CanvasScale(glm::vec2 screen);

// How a layout is laid out: its scale, and whether tall placements apply.
struct LayoutFrame {
  float scale = 1;
  bool tall = false;
};
LayoutFrame LayoutFrameFor(glm::vec2 screen);

// Where `rect` lands inside `parent`.
ScreenBox Place(const UiRect& rect, const ScreenBox& parent, LayoutFrame frame);
inline ScreenBox Place(const UiRect& rect, const ScreenBox& parent, float scale) {
  return Place(rect, parent, LayoutFrame{scale, false});
}

// Where `object` lands on a screen of `screen` pixels, through the rectangles of it and its parents,
// as the painter lays it out; an object without a rectangle takes its parent's.
ScreenBox ScreenBoxOf(const SceneObject& object, glm::vec2 screen);

}  // namespace engine
