#pragma once

namespace murk {

class HeadTracker;

// The phone headset's display and the head it is worn on. The device is chosen by the platform's
// start-up settings.
class VrDisplay {
 public:
  virtual ~VrDisplay() = default;
  virtual bool enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual HeadTracker& head() = 0;
};

}  // namespace murk
