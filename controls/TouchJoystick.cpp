/*
 * Turns one finger into a stick value: EveryFrame claims a touch that begins inside the placed
 * circle, Follow updates the value as it moves, and LetGo drops claim and value together. Other
 * fingers are ignored while touchId_ holds a claim.
 */
#include "controls/TouchJoystick.h"

#include "engine/Engine.h"
#include "engine/ui/Layout.h"

namespace murk {

TouchJoystick::Placement TouchJoystick::PlacedOn(glm::vec2 screen) const {
  if (!tall || !engine::IsTall(screen)) return {center, radius};
  const float scale = engine::CanvasScale(screen);
  return {tall->center * scale, tall->radius * scale};
}

void TouchJoystick::EveryFrame() {
  const Placement placed = PlacedOn(engine().input().screenSize());
  for (const engine::Touch& touch : engine().input().touches()) {
    const bool followed = touch.id == touchId_;
    if (touch.phase == engine::Touch::Phase::Began && touchId_ == kNoTouch &&
        glm::length(touch.position - placed.center) <= placed.radius) {
      touchId_ = touch.id;
      Follow(touch.position, placed);
    } else if (followed && touch.phase == engine::Touch::Phase::Ended) {
      LetGo();
    } else if (followed) {
      Follow(touch.position, placed);
    }
  }
}

void TouchJoystick::Follow(glm::vec2 position, const Placement& placed) {
  // A zero, negative or NaN radius leaves the value as it was and keeps the division from running.
  if (!(placed.radius > 0)) return;
  const glm::vec2 offset = (position - placed.center) / placed.radius;
  const float length = glm::length(offset);
  // With radius 100, a finger 150 right of the centre gives (1, 0), one 50 right gives (0.5, 0).
  value_ = length > 1 ? offset / length : offset;
}

void TouchJoystick::LetGo() {
  touchId_ = kNoTouch;
  value_ = glm::vec2(0);
}

void TouchJoystick::Describe(engine::StateWriter& out) const {
  out.Field("horizontal", value_.x);
  out.Field("vertical", value_.y);
  const Placement placed = PlacedOn(engine().input().screenSize());
  out.Field("centerX", placed.center.x);
  out.Field("centerY", placed.center.y);
  out.Field("radius", placed.radius);
}

}  // namespace murk
