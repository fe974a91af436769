/*
 * Finds a mesh's face picture by linear search, with a fallback.
 */
#include "run/CreatureFigures.h"

namespace murk {

std::string CreatureFace(std::string_view mesh) {
  for (const CreatureFigure& figure : kCreatures)
    if (figure.mesh == mesh) return figure.face;
  return kCreatures[0].face;
}

}  // namespace murk
