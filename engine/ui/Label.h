/*
 * Holds the words of an on-screen object and how they are set; its written description covers
 * text, colour and size, but leaves out alignment and boldness.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Part.h"
#include "engine/ui/TextAlign.h"

namespace engine {

// A text label.
class Label : public Cloneable<Label> {
 public:
  std::string text;
  glm::vec4 color{1, 1, 1, 1};
  int fontSize = 24;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  std::string_view kind() const override { return "Label"; }
  void Describe(StateWriter& out) const override {
    out.Field("text", text);
    out.Field("color", color);
    out.Field("fontSize", fontSize);
  }
};

}  // namespace engine
