#pragma once

namespace murk {

// The phone headset's display. The device is chosen by the platform's start-up settings.
class VrDisplay {
 public:
  virtual ~VrDisplay() = default;
  virtual bool enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace murk
