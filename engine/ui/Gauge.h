#pragma once

#include <functional>

#include "engine/scene/Part.h"

namespace engine {

// A slider: a value between 0 and a maximum. The player may drag an interactable one; the change
// handler hears every change made by hand or by SetValue.
class Gauge : public Cloneable<Gauge> {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool interactable = false;
  std::function<void(float)> onChanged;

  void SetValue(float newValue) {
    newValue = newValue < minValue ? minValue : newValue > maxValue ? maxValue : newValue;
    if (newValue == value) return;
    value = newValue;
    if (onChanged) onChanged(value);
  }

  std::string_view kind() const override { return "Gauge"; }
  void Describe(StateWriter& out) const override {
    out.Field("value", value);
    out.Field("maxValue", maxValue);
  }
};

}  // namespace engine
