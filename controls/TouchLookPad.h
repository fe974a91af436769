#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "controls/ScreenRect.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Log;
}

namespace murk {

class TouchJoystick;

// The on-screen pad that Android players drag to look around. While a touch that began on the pad is
// held, the pad reports each frame's drag, as a fraction of the screen, times its sensitivity, eased
// by its gravity; so every screen size and shape looks alike. Pads are found by name in a registry
// shared by all scenes; it is process-wide, and each Game starts it empty (ForgetAll).
class TouchLookPad : public engine::Cloneable<TouchLookPad, engine::Behaviour> {
 public:
  TouchLookPad() : Cloneable(engine::kEveryFrame) {}

  // Set up in the scene.
  std::string name;
  ScreenRect area;            // where a touch takes the pad
  glm::vec2 sensitivity{1};  // base, each axis: degrees for a drag across the whole screen
  float referenceFactor = 1;
  float lookSensitivity = 0;  // the player's ("MouseSensitivity"): the body keeps it to the stored one
  glm::vec2 gravity{1};      // easing weight per frame, used within 0..1
  // On-screen controls within the area: a touch that begins on one works it and never looks.
  std::vector<engine::Ref<engine::SceneObject>> clearOf;
  // The movement stick beside it, which on a small screen may reach into the area: the same.
  engine::Ref<TouchJoystick> stick;

  float horizontalValue() const { return value_.x; }
  float verticalValue() const { return value_.y; }
  glm::vec2 effectiveSensitivity() const;
  bool active() const { return active_; }

  // The named pad's values; for a name no pad took, a warning on `log` and 0.
  static float GetHorizontalAxis(std::string_view name, const engine::Log& log);
  static float GetVerticalAxis(std::string_view name, const engine::Log& log);
  // Empties the registry; each Game calls it as it is made.
  static void ForgetAll();

  void OnStart() override;
  void EveryFrame() override;
  void OnDisabled() override { LetGo(); }
  std::string_view kind() const override { return "TouchLookPad"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  static constexpr int kNoTouch = -10;
  static const TouchLookPad* Registered(std::string_view name, const engine::Log& log);
  bool OnAControl(glm::vec2 position, glm::vec2 screen) const;
  void Press(int touchId, glm::vec2 position);
  void LetGo();
  engine::Routine FollowDrag();

  int touchId_ = kNoTouch;
  bool active_ = false;
  glm::vec2 current_{0};
  glm::vec2 previous_{0};
  glm::vec2 value_{0};
  engine::RoutineHandle drag_;
};

}  // namespace murk
