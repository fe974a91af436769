#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// An arrowhead on screen, filling its box, pointing `angle` degrees clockwise from straight up.
class Arrow : public Cloneable<Arrow> {
 public:
  float angle = 0;
  glm::vec4 colour{1};

  std::string_view kind() const override { return "Arrow"; }
  void Describe(StateWriter& out) const override {
    out.Field("angle", angle);
    out.Field("colour", colour);
  }
};

}  // namespace engine
