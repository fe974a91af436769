/*
 * Turns the drag of one claimed finger into a look value that is read by pad name. EveryFrame
 * claims the touch and records its latest position, while the FollowDrag routine, started by
 * Press, turns the movement since its last pass into the eased value. LetGo zeroes the value and
 * clears active_, which ends the routine's loop when it next resumes.
 */
#include "controls/TouchLookPad.h"

#include <algorithm>
#include <map>

#include "controls/LookSensitivity.h"
#include "controls/TouchJoystick.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Layout.h"

namespace murk {
namespace {

std::map<std::string, engine::Ref<TouchLookPad>, std::less<>>& Registry() {
  static std::map<std::string, engine::Ref<TouchLookPad>, std::less<>> pads;
  return pads;
}

}  // namespace

void TouchLookPad::OnStart() {
  // A later pad of the same name replaces the earlier one; an unnamed pad still follows touches
  // but cannot be looked up.
  if (!name.empty()) Registry()[name] = this;
}

glm::vec2 TouchLookPad::effectiveSensitivity() const {
  // With sensitivity (400, 200) and referenceFactor 1, a lookSensitivity of 1 gives (600, 300) and
  // one of -1 gives (200, 100).
  return sensitivity * referenceFactor + kPadSensitivityWeight * lookSensitivity;
}

void TouchLookPad::EveryFrame() {
  const glm::vec2 screen = engine().input().screenSize();
  for (const engine::Touch& touch : engine().input().touches()) {
    const bool followed = touch.id == touchId_;
    if (touch.phase == engine::Touch::Phase::Began && touchId_ == kNoTouch && area.Contains(touch.position / screen) &&
        !OnAControl(touch.position, screen))
      Press(touch.id, touch.position);
    else if (followed && touch.phase == engine::Touch::Phase::Ended)
      LetGo();
    else if (followed)
      current_ = touch.position;
  }
}

bool TouchLookPad::OnAControl(glm::vec2 position, glm::vec2 screen) const {
  if (stick && stick->live()) {
    const TouchJoystick::Placement placed = stick->PlacedOn(screen);
    if (glm::length(position - placed.center) <= placed.radius) return true;
  }
  return std::any_of(clearOf.begin(), clearOf.end(), [&](const engine::Ref<engine::SceneObject>& control) {
    return control && control->activeInHierarchy() && engine::ScreenBoxOf(*control, screen).Contains(position);
  });
}

void TouchLookPad::Press(int touchId, glm::vec2 position) {
  touchId_ = touchId;
  // Equal positions make the first delta zero unless the finger has already moved, so touching
  // down does not itself turn the view.
  current_ = previous_ = position;
  active_ = true;
  // A lift and a new touch within one frame would otherwise leave two drags running.
  drag_.Stop();
  drag_ = StartRoutine(FollowDrag());
}

void TouchLookPad::LetGo() {
  active_ = false;
  touchId_ = kNoTouch;
  value_ = glm::vec2(0);
}

engine::Routine TouchLookPad::FollowDrag() {
  while (active_) {
    const glm::vec2 delta = current_ - previous_;
    previous_ = current_;
    const glm::vec2 target = delta / engine().input().screenSize() * effectiveSensitivity();
    // On a screen 1000 wide, a steady 20 a frame at sensitivity 400 has target 8: gravity 0.5
    // gives 4, 6, 7, while gravity 1 gives 8 at once. A finger held still has target 0, so the
    // value eases back.
    value_ += (target - value_) * glm::clamp(gravity, glm::vec2(0), glm::vec2(1));
    co_await engine::NextFrame();
  }
}

const TouchLookPad* TouchLookPad::Registered(std::string_view name, const engine::Log& log) {
  const auto found = Registry().find(name);
  // An entry can outlast its pad's reference, so an empty one counts as not found.
  if (found != Registry().end() && found->second) return found->second.get();
  log.Info("controls: warning: no touch look pad is named \"" + std::string(name) + "\"");
  return nullptr;
}

void TouchLookPad::ForgetAll() { Registry().clear(); }

float TouchLookPad::GetHorizontalAxis(std::string_view name, const engine::Log& log) {
  const TouchLookPad* pad = Registered(name, log);
  return pad ? pad->value_.x : 0;
}

float TouchLookPad::GetVerticalAxis(std::string_view name, const engine::Log& log) {
  const TouchLookPad* pad = Registered(name, log);
  return pad ? pad->value_.y : 0;
}

void TouchLookPad::Describe(engine::StateWriter& out) const {
  out.Field("name", name);
  out.Field("active", active_);
  out.Field("horizontal", value_.x);
  out.Field("vertical", value_.y);
}

}  // namespace murk
