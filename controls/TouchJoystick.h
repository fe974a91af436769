#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace murk {

// The on-screen movement stick: a touch that starts within its radius of its centre is followed,
// and its offset from the centre, as a fraction of the radius and at most 1 long, is the stick's
// value. The value is 0 while the stick is not touched.
class TouchJoystick : public engine::Cloneable<TouchJoystick, engine::Behaviour> {
 public:
  TouchJoystick() : Cloneable(engine::kEveryFrame) {}

  struct Placement {
    glm::vec2 center{0};  // origin at the bottom left
    float radius = 100;
  };

  // On a wide screen, in pixels.
  glm::vec2 center{0};
  float radius = 100;
  // On a tall screen (engine/ui/Layout.h), in the tall reference screen's pixels scaled as the
  // layout is, clear of the controls laid out there; unset, the wide placement.
  std::optional<Placement> tall;

  Placement PlacedOn(glm::vec2 screen) const;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }

  void EveryFrame() override;
  void OnDisabled() override { LetGo(); }
  std::string_view kind() const override { return "TouchJoystick"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  static constexpr int kNoTouch = -10;
  void Follow(glm::vec2 position, const Placement& placed);
  void LetGo();

  int touchId_ = kNoTouch;
  glm::vec2 value_{0};
};

}  // namespace murk
