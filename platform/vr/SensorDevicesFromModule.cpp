// The executable's way to the motion sensors: SDL sits in the window module, loaded by then (only a
// window has a headset).
#include "engine/core/SharedModule.h"
#include "platform/vr/SensorDevices.h"

namespace murk {

std::unique_ptr<SensorDevices> OpenSensorDevices() {
  std::string problem;
  const auto open = engine::FindModuleEntry<decltype(&OpenSensorDevices)>("window", "murk_OpenSensorDevices", problem);
  return open ? open() : nullptr;
}

}  // namespace murk
