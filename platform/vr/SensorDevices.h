#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace murk {

// The device's own gyroscope and accelerometer, read in the head's axes (see MotionSensors).
class SensorDevices {
 public:
  virtual ~SensorDevices() = default;
  virtual bool present() const = 0;
  // The latest readings; false when there are none.
  virtual bool Read(glm::vec3& rate, glm::vec3& acceleration) const = 0;
};

// Through SDL's sensors (on the desktop, in the window module); null when SDL cannot be had.
std::unique_ptr<SensorDevices> OpenSensorDevices();

}  // namespace murk
