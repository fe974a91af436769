#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace murk {

// The device's gyroscope and accelerometer through SDL's sensors, turned into the head's axes for a
// phone worn in a headset in landscape, its top to the left. None on most desktops.
class MotionSensors {
 public:
  MotionSensors();
  ~MotionSensors();
  MotionSensors(const MotionSensors&) = delete;
  MotionSensors& operator=(const MotionSensors&) = delete;

  bool present() const;
  // The latest readings; false when there are none.
  bool Read(glm::vec3& rate, glm::vec3& acceleration) const;

 private:
  struct Devices;
  std::unique_ptr<Devices> devices_;
};

// A reading in the phone's own axes (portrait: +X right, +Y to its top, +Z out of the screen) in
// the head's, the phone held in landscape with its top to the left.
glm::vec3 LandscapeHeadAxes(glm::vec3 phone);

}  // namespace murk
