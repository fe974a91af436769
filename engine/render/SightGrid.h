#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// A map of the world seen from above, for what the eye can see: square cells on the ground (X, Z),
// each either open or a wall that stands from `floor` to `ceiling` and hides what lies behind it.
// Cell (c, r) covers x in origin.x + [c, c + 1) and z in origin.y + [r, r + 1) times the cell size.
struct SightGrid {
  glm::vec2 origin{0};
  float cellSize = 1;
  float floor = 0;
  float ceiling = 0;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> open;  // row after row; non-zero for open

  bool empty() const { return columns <= 0 || rows <= 0; }
  // Outside the map counts as wall.
  bool IsOpen(int column, int row) const;
};

// What an eye sees of the map: `cells`, a flag per cell (row after row), and whether some line of
// sight runs on through open cells past the reach (`pastReach`), where nothing stops it.
struct Sight {
  std::vector<std::uint8_t> cells;
  bool pastReach = true;
};

// The open cells an eye at `eye` can see into past the walls, no further than `reach` away on the
// ground. A cell counts as seen when any straight line from the eye reaches any part of it through
// open cells, so nothing seen is ever left out. Its cells are empty, and it counts as running past
// the reach, when the eye is off the map, in a wall, or above or below the walls, where the map
// tells nothing.
Sight SeenCells(const SightGrid& grid, glm::vec3 eye, float reach);

// Whether any cell of `seen` (a Sight's cells) lies under the box.
bool AnySeenUnder(const SightGrid& grid, const std::vector<std::uint8_t>& seen, const Bounds& box);

}  // namespace engine
