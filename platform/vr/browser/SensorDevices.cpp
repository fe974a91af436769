#include "platform/vr/SensorDevices.h"

namespace murk {

// The web build's SDL has no sensor API: in the page the mouse turns the head.
std::unique_ptr<SensorDevices> OpenSensorDevices() { return nullptr; }

}  // namespace murk
