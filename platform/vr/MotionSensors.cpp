#include "platform/vr/MotionSensors.h"

namespace murk {

MotionSensors::MotionSensors() : devices_(OpenSensorDevices()) {}

MotionSensors::~MotionSensors() = default;

bool MotionSensors::present() const { return devices_ && devices_->present(); }

bool MotionSensors::Read(glm::vec3& rate, glm::vec3& acceleration) const {
  return devices_ && devices_->Read(rate, acceleration);
}

glm::vec3 LandscapeHeadAxes(glm::vec3 phone) { return {-phone.y, phone.x, phone.z}; }

}  // namespace murk
