/*
 * Keeps hand-set input between frames and copies it into a sample on request: what is held stays,
 * while mouse motion, lifts and a passing focus loss are handed over once and then cleared.
 */
#include "engine/input/InjectedInput.h"

namespace engine {

bool InjectedInput::TouchDown(int id, glm::vec2 position) { return fingers_.emplace(id, position).second; }

bool InjectedInput::TouchMove(int id, glm::vec2 position) {
  const auto finger = fingers_.find(id);
  if (finger == fingers_.end()) return false;
  finger->second = position;
  return true;
}

bool InjectedInput::TouchUp(int id, glm::vec2 position) {
  // Erasing first means only a finger that is down can lift, and a sample never lists that touch
  // as both down and lifted.
  if (fingers_.erase(id) == 0) return false;
  lifted_.push_back({id, position});
  return true;
}

void InjectedInput::Sample(DeviceSample& sample) {
  sample.keys = held_.keys;
  sample.padButtons = held_.padButtons;
  sample.leftStick = held_.leftStick;
  sample.rightStick = held_.rightStick;
  sample.mouseMotion = mouseMotion_;
  mouseMotion_ = glm::vec2(0);
  sample.buttons.assign(buttons_.begin(), buttons_.end());
  for (const auto& [name, value] : axes_) sample.axes.emplace_back(name, value);
  for (const auto& [id, position] : fingers_) sample.fingers.push_back({id, position});
  sample.lifted.swap(lifted_);
  lifted_.clear();
  sample.screen = screen_;
  sample.focusLost = away_ || lostSinceSample_;
  lostSinceSample_ = false;
}

}  // namespace engine
