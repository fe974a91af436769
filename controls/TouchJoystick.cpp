/*
 * Turns one followed touch into the stick's value: EveryFrame picks the touch and passes its
 * positions to Follow, and LetGo clears touch and value together.
 */
#include "controls/TouchJoystick.h"

#include "engine/Engine.h"

namespace murk {

void TouchJoystick::EveryFrame() {
  for (const engine::Touch& touch : engine().input().touches()) {
    const bool followed = touch.id == touchId_;
    if (touch.phase == engine::Touch::Phase::Began && touchId_ == kNoTouch &&
        glm::length(touch.position - center) <= radius) {
      touchId_ = touch.id;
      Follow(touch.position);
    } else if (followed && touch.phase == engine::Touch::Phase::Ended) {
      LetGo();
    } else if (followed) {
      Follow(touch.position);
    }
  }
}

void TouchJoystick::Follow(glm::vec2 position) {
  // A radius of 0 still takes a touch exactly on the centre; returning here avoids dividing 0 by
  // 0.
  if (!(radius > 0)) return;
  const glm::vec2 offset = (position - center) / radius;
  const float length = glm::length(offset);
  // With a radius of 100, a touch 50 pixels to the right gives 0.5, and one 150 pixels out is cut
  // from 1.5 to 1 with its direction kept.
  value_ = length > 1 ? offset / length : offset;
}

void TouchJoystick::LetGo() {
  touchId_ = kNoTouch;
  value_ = glm::vec2(0);
}

void TouchJoystick::Describe(engine::StateWriter& out) const {
  out.Field("horizontal", value_.x);
  out.Field("vertical", value_.y);
}

}  // namespace murk
