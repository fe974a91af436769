#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace murk {

enum class Cell : std::uint8_t { Wall, Room, Corridor };

struct CellIndex {
  int column = 0;
  int row = 0;
  bool operator==(const CellIndex&) const = default;
};

// The level's map seen from above: row 0 is the far (-Z) edge, column 0 the left (-X) edge.
// Cell (c, r) covers x in [c, c + 1) and z in [r, r + 1) times the cell size.
struct LevelGrid {
  int columns = 0;
  int rows = 0;
  float cellSize = 2;
  std::vector<Cell> cells;  // row after row

  bool Contains(CellIndex at) const { return at.column >= 0 && at.row >= 0 && at.column < columns && at.row < rows; }
  // Outside the map counts as wall.
  Cell At(CellIndex at) const {
    return Contains(at) ? cells[static_cast<std::size_t>(at.row) * static_cast<std::size_t>(columns) +
                                static_cast<std::size_t>(at.column)]
                        : Cell::Wall;
  }
  bool IsOpen(CellIndex at) const { return At(at) != Cell::Wall; }

  // The cell under a point, or none when the point is off the map (or not a finite number).
  std::optional<CellIndex> CellUnder(glm::vec3 point) const {
    const double column = std::floor(static_cast<double>(point.x) / cellSize);
    const double row = std::floor(static_cast<double>(point.z) / cellSize);
    if (!(column >= 0 && row >= 0 && column < columns && row < rows)) return std::nullopt;
    return CellIndex{static_cast<int>(column), static_cast<int>(row)};
  }
  glm::vec3 CentreOf(CellIndex at, float height) const {
    return {(static_cast<float>(at.column) + 0.5f) * cellSize, height, (static_cast<float>(at.row) + 0.5f) * cellSize};
  }
};

}  // namespace murk
