#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace murk {

// The on-screen movement stick: a touch that starts within `radius` pixels of `center` is followed,
// and its offset from the centre, as a fraction of the radius and at most 1 long, is the stick's
// value. The value is 0 while the stick is not touched.
class TouchJoystick : public engine::Cloneable<TouchJoystick, engine::Behaviour> {
 public:
  TouchJoystick() : Cloneable(engine::kEveryFrame) {}

  glm::vec2 center{0};  // pixels, origin at the bottom left
  float radius = 100;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }

  void EveryFrame() override;
  void OnDisabled() override { LetGo(); }
  std::string_view kind() const override { return "TouchJoystick"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  static constexpr int kNoTouch = -10;
  void Follow(glm::vec2 position);
  void LetGo();

  int touchId_ = kNoTouch;
  glm::vec2 value_{0};
};

}  // namespace murk
