#pragma once

#include <functional>
#include <string>

#include "engine/scene/Part.h"

namespace engine {

// A text input field with a placeholder shown while it is empty. A masked field (a password) is
// drawn and described as one mark a character, never as its text.
class TextField : public Cloneable<TextField> {
 public:
  std::string text;
  std::string placeholder;
  bool masked = false;
  std::function<void(const std::string&)> onSubmit;

  void Submit(std::string typed) {
    text = std::move(typed);
    if (onSubmit) onSubmit(text);
  }

  // The text as it may be shown.
  std::string shown() const {
    if (!masked) return text;
    std::string marks;
    for (const char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) marks += '*';  // one a character, not a byte
    return marks;
  }

  std::string_view kind() const override { return "TextField"; }
  void Describe(StateWriter& out) const override {
    out.Field("text", shown());
    out.Field("placeholder", placeholder);
  }
};

}  // namespace engine
