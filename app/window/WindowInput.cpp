#include "app/window/WindowInput.h"

namespace murk {
namespace {

// Picks the stick pushed further by squared length; a tie keeps the first.
glm::vec2 Furthest(glm::vec2 a, glm::vec2 b) { return glm::dot(b, b) > glm::dot(a, a) ? b : a; }

}  // namespace

void WindowInput::Sample(engine::DeviceSample& sample) {
  engine::DeviceSample fromDevices;
  devices_.Sample(fromDevices);
  const glm::vec2 screen = fromDevices.screen;
  const bool focusLost = fromDevices.focusLost;  // the console overlay holds the keys, not the window
  sample = devicesHeld_ ? engine::DeviceSample{} : std::move(fromDevices);
  engine::DeviceSample injected;
  InjectedInput::Sample(injected);
  sample.keys |= injected.keys;
  sample.padButtons |= injected.padButtons;
  sample.leftStick = Furthest(sample.leftStick, injected.leftStick);
  sample.rightStick = Furthest(sample.rightStick, injected.rightStick);
  sample.mouseMotion += injected.mouseMotion;
  sample.buttons.insert(sample.buttons.end(), injected.buttons.begin(), injected.buttons.end());
  sample.axes.insert(sample.axes.end(), injected.axes.begin(), injected.axes.end());
  sample.fingers.insert(sample.fingers.end(), injected.fingers.begin(), injected.fingers.end());
  sample.lifted.insert(sample.lifted.end(), injected.lifted.begin(), injected.lifted.end());
  // The window's own measure when it has one: injected fingers are placed on the same screen.
  sample.screen = screen.x > 0 && screen.y > 0 ? screen : injected.screen;
  sample.focusLost = focusLost || injected.focusLost;
}

}  // namespace murk
