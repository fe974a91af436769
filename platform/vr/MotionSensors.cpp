/*
 * Opens the first gyroscope and accelerometer SDL lists and turns their readings into the head's
 * axes. A missing subsystem or device does not fail construction: the pointers stay null, so
 * `present` and `Read` return false.
 */
#include "platform/vr/MotionSensors.h"

#include <SDL.h>

namespace murk {

struct MotionSensors::Devices {
  bool ready = false;
  SDL_Sensor* gyroscope = nullptr;
  SDL_Sensor* accelerometer = nullptr;
};

namespace {

SDL_Sensor* OpenFirst(SDL_SensorType type) {
  for (int index = 0; index < SDL_NumSensors(); ++index)
    if (SDL_SensorGetDeviceType(index) == type) return SDL_SensorOpen(index);
  return nullptr;
}

bool ReadInto(SDL_Sensor* sensor, glm::vec3& value) {
  float data[3] = {0, 0, 0};
  if (!sensor || SDL_SensorGetData(sensor, data, 3) != 0) return false;
  value = LandscapeHeadAxes({data[0], data[1], data[2]});
  return true;
}

}  // namespace

MotionSensors::MotionSensors() : devices_(std::make_unique<Devices>()) {
  devices_->ready = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (!devices_->ready) return;
  devices_->gyroscope = OpenFirst(SDL_SENSOR_GYRO);
  devices_->accelerometer = OpenFirst(SDL_SENSOR_ACCEL);
}

MotionSensors::~MotionSensors() {
  // Sensors are closed while the subsystem still runs; SDL counts inits, so only a successful one
  // is paired with a quit.
  if (devices_->gyroscope) SDL_SensorClose(devices_->gyroscope);
  if (devices_->accelerometer) SDL_SensorClose(devices_->accelerometer);
  if (devices_->ready) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool MotionSensors::present() const { return devices_->gyroscope && devices_->accelerometer; }

bool MotionSensors::Read(glm::vec3& rate, glm::vec3& acceleration) const {
  SDL_SensorUpdate();
  return ReadInto(devices_->gyroscope, rate) && ReadInto(devices_->accelerometer, acceleration);
}

// A quarter turn about Z: the phone's top (0, 1, 0) becomes (-1, 0, 0), the head's left.
glm::vec3 LandscapeHeadAxes(glm::vec3 phone) { return {-phone.y, phone.x, phone.z}; }

}  // namespace murk
