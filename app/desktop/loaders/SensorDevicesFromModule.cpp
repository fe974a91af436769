// The executable's way to the motion sensors: SDL sits in the window module, loaded by then (only a
// window has a headset).
#include "app/window/desktop/WindowModule.h"

namespace murk {

std::unique_ptr<SensorDevices> OpenSensorDevices() {
  std::string problem;
  const auto* window = engine::FindModuleTable<WindowModule>("window", problem);
  return window ? window->openSensorDevices() : nullptr;
}

}  // namespace murk
