#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/Part.h"

namespace engine {

// A text input field with a placeholder shown while it is empty. A masked field (a password) is
// drawn and described as one mark a character, never as its text. Editing (engine/ui/TextEditing)
// happens at the caret.
class TextField : public Cloneable<TextField> {
 public:
  std::string text;
  std::string placeholder;
  bool masked = false;
  std::function<void(const std::string&)> onSubmit;
  // A byte offset at a character's start; past the text (the default) means its end, so text set
  // from outside is typed on at its end.
  std::size_t caret = std::string::npos;
  bool allSelected = false;  // the whole text, which what is typed next replaces

  std::size_t caretAt() const { return std::min(caret, text.size()); }

  void Submit(std::string typed) {
    text = std::move(typed);
    if (onSubmit) onSubmit(text);
  }

  // The text as it may be shown, and its part before the caret.
  std::string shown() const { return Shown(text); }
  std::string shownBeforeCaret() const { return Shown(text.substr(0, caretAt())); }

  std::string_view kind() const override { return "TextField"; }
  void Describe(StateWriter& out) const override {
    out.Field("text", shown());
    out.Field("placeholder", placeholder);
  }

 private:
  std::string Shown(const std::string& part) const {
    if (!masked) return part;
    std::string marks;
    for (const char c : part)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) marks += '*';  // one a character, not a byte
    return marks;
  }
};

}  // namespace engine
