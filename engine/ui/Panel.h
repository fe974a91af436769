#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// A filled backing behind an object's other on-screen parts and its children, with an optional rim.
class Panel : public Cloneable<Panel> {
 public:
  glm::vec4 colour{0, 0, 0, 0.6f};
  glm::vec4 border{0};
  float borderWidth = 0;  // reference pixels
  // Takes the pointer over its box, so that nothing under it is pressed through it.
  bool blocksPointer = false;
};

}  // namespace engine
