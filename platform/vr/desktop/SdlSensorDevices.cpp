// The motion sensors through SDL's sensor API.
#include <SDL.h>

#include "platform/vr/MotionSensors.h"
#include "platform/vr/SensorDevices.h"

namespace murk {
namespace {

// The lowest index of that type wins. Null means either that no such sensor is listed or that SDL
// could not open it.
SDL_Sensor* OpenFirst(SDL_SensorType type) {
  for (int index = 0; index < SDL_NumSensors(); ++index)
    if (SDL_SensorGetDeviceType(index) == type) return SDL_SensorOpen(index);
  return nullptr;
}

// Leaves `value` untouched when the sensor is null or SDL reports an error.
bool ReadInto(SDL_Sensor* sensor, glm::vec3& value) {
  float data[3] = {0, 0, 0};
  if (!sensor || SDL_SensorGetData(sensor, data, 3) != 0) return false;
  value = LandscapeHeadAxes({data[0], data[1], data[2]});
  return true;
}

class SdlSensorDevices : public SensorDevices {
 public:
  SdlSensorDevices() : ready_(SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    if (!ready_) return;
    gyroscope_ = OpenFirst(SDL_SENSOR_GYRO);
    accelerometer_ = OpenFirst(SDL_SENSOR_ACCEL);
  }

  // Both sensors are closed before the subsystem they belong to is shut down, and that only if the
  // constructor's init succeeded.
  ~SdlSensorDevices() override {
    if (gyroscope_) SDL_SensorClose(gyroscope_);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }

  bool present() const override { return gyroscope_ && accelerometer_; }

  bool Read(glm::vec3& rate, glm::vec3& acceleration) const override {
    SDL_SensorUpdate();
    // The gyroscope is read first, so a failing accelerometer leaves `rate` already written: both
    // values count only when this returns true.
    return ReadInto(gyroscope_, rate) && ReadInto(accelerometer_, acceleration);
  }

 private:
  bool ready_;
  SDL_Sensor* gyroscope_ = nullptr;
  SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace

std::unique_ptr<SensorDevices> OpenSensorDevices() { return std::make_unique<SdlSensorDevices>(); }

}  // namespace murk
