#pragma once

#include "platform/VrDisplay.h"

namespace murk {

// A headset display that is only a switch: what the game asked for is what it reads back.
class HeadlessVrDisplay : public VrDisplay {
 public:
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }

 private:
  bool enabled_ = false;
};

}  // namespace murk
