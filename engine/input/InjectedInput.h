#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/InputBackend.h"

namespace engine {

// Input set by hand, for the headless mode and tests: named buttons and axes held until changed,
// keys, sticks, mouse motion for the next frame and touch fingers.
class InjectedInput : public InputBackend {
 public:
  void Press(std::string_view button) { buttons_.emplace(button); }
  void Release(std::string_view button) { buttons_.erase(std::string(button)); }
  // Holds a named axis at `value`; it reads that, unsmoothed, until held at another value.
  void HoldAxis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }
  void PressKey(Key key) { SetKey(key, true); }
  void ReleaseKey(Key key) { SetKey(key, false); }
  void PressPadButton(PadButton button) { held_.padButtons.set(static_cast<std::size_t>(button)); }
  void ReleasePadButton(PadButton button) { held_.padButtons.reset(static_cast<std::size_t>(button)); }
  void SetStick(Stick stick, glm::vec2 tilt) { (stick == Stick::Left ? held_.leftStick : held_.rightStick) = tilt; }
  // Pixels, +y up; adds up until the next frame takes it.
  void MoveMouse(glm::vec2 motion) { mouseMotion_ += motion; }

  // False when the finger is already down, or not down for a move or a lift.
  bool TouchDown(int id, glm::vec2 position);
  bool TouchMove(int id, glm::vec2 position);
  bool TouchUp(int id, glm::vec2 position);
  // As if the window lost the focus, from the next frame until it has it back; a loss and a return
  // before the next frame still count for that frame.
  void LoseFocus() { away_ = lostSinceSample_ = true; }
  void RegainFocus() { away_ = false; }
  // The size of the screen the fingers are placed on, pixels; 1920 x 1080 until set.
  void SetScreen(glm::vec2 size) { screen_ = size; }

  void Sample(DeviceSample& sample) override;
  void ApplyCursor(bool, bool) override {}

 private:
  void SetKey(Key key, bool down) {
    if (static_cast<std::size_t>(key) < kKeyCount) held_.keys.set(static_cast<std::size_t>(key), down);
  }

  DeviceSample held_;
  std::set<std::string, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  glm::vec2 mouseMotion_{0};
  std::map<int, glm::vec2> fingers_;
  std::vector<Finger> lifted_;
  glm::vec2 screen_{1920, 1080};
  bool away_ = false;
  bool lostSinceSample_ = false;
};

}  // namespace engine
