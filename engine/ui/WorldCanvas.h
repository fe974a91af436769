#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Part.h"

namespace engine {

// Marks its object's on-screen subtree as a panel standing in the world instead of on the screen:
// its controls are laid out in a box of `size` reference pixels and shown as a rectangle of
// `size / pixelsPerMetre` metres centred on the object, in the object's local x-y plane, read from
// its +Z side (a viewer looking along the object's -Z). The screen's painter leaves it out.
class WorldCanvas : public Cloneable<WorldCanvas> {
 public:
  glm::vec2 size{800, 450};
  float pixelsPerMetre = 800;
  // Drawn over the world, whatever stands nearer: for a panel that must be seen where it is put.
  bool overWorld = false;

  glm::vec2 metres() const { return size / pixelsPerMetre; }
};

}  // namespace engine
