#include "platform/vr/SensorDevices.h"

#include <emscripten.h>

namespace {

// The latest of the browser's device motion events, which the page keeps (murkhalls-page.js): the
// rotation rate in degrees a second about the phone's Z, X and Y axes (alpha, beta, gamma) and the
// acceleration with gravity in m/s², in the phone's own axes as SDL's sensors give them. 0 until the
// page has had one with both; a desktop browser has none.
EM_JS(int, murk_device_motion, (float* values), {
  const motion = Module.murkMotion;
  if (!motion) return 0;
  const out = [motion.rate.beta, motion.rate.gamma, motion.rate.alpha, motion.gravity.x, motion.gravity.y, motion.gravity.z];
  for (let i = 0; i < 6; ++i) HEAPF32[(values >> 2) + i] = Number(out[i]) || 0;
  return 1;
});

class BrowserSensorDevices final : public murk::SensorDevices {
 public:
  bool present() const override {
    float values[6];
    return murk_device_motion(values) == 1;
  }

  bool Read(glm::vec3& rate, glm::vec3& acceleration) const override {
    float values[6];
    if (murk_device_motion(values) != 1) return false;
    rate = glm::radians(glm::vec3(values[0], values[1], values[2]));
    acceleration = {values[3], values[4], values[5]};
    return true;
  }
};

}  // namespace

namespace murk {

// In the page the phone's motion turns the head once the browser reports it; until then, the mouse.
std::unique_ptr<SensorDevices> OpenSensorDevices() { return std::make_unique<BrowserSensorDevices>(); }

}  // namespace murk
