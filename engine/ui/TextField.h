#pragma once

#include <functional>
#include <string>

#include "engine/scene/Part.h"

namespace engine {

// A text input field with a placeholder shown while it is empty.
class TextField : public Cloneable<TextField> {
 public:
  std::string text;
  std::string placeholder;
  std::function<void(const std::string&)> onSubmit;

  void Submit(std::string typed) {
    text = std::move(typed);
    if (onSubmit) onSubmit(text);
  }

  std::string_view kind() const override { return "TextField"; }
  void Describe(StateWriter& out) const override {
    out.Field("text", text);
    out.Field("placeholder", placeholder);
  }
};

}  // namespace engine
