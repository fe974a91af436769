#pragma once

#include <functional>

#include "engine/scene/Part.h"

namespace engine {

// An on/off control. Setting it to a new state tells the change handler, as a click does.
class Toggle : public Cloneable<Toggle> {
 public:
  std::function<void(bool)> onChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (onChanged) onChanged(isOn_);
  }
  void SetIsOnQuietly(bool on) { isOn_ = on; }

  std::string_view kind() const override { return "Toggle"; }
  void Describe(StateWriter& out) const override { out.Field("isOn", isOn_); }

 private:
  bool isOn_ = false;
};

}  // namespace engine
