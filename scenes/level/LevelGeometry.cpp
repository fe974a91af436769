/*
 * Turns the map's cells into boxes: walls are merged into rectangles of cells and stretched from
 * floor to ceiling, and two slabs close the map below and above. The cover marks the cells it has
 * used, so no two rectangles overlap, and the scan goes on until no wall cell is left out. Cell
 * indices become world units only in the last step.
 */
#include "scenes/level/LevelGeometry.h"

namespace murk {
namespace {

constexpr float kSlabThickness = 0.5f;

struct CellRect {
  int column;
  int row;
  int columns;
  int rows;
};

// Greedy cover, scanning row by row: from each uncovered wall cell take the larger of two
// rectangles, one grown along the row first and one down the column first.
class WallCover {
 public:
  explicit WallCover(const LevelGrid& grid) : grid_(grid), covered_(grid.cells.size(), false) {}

  std::vector<CellRect> Rects() {
    std::vector<CellRect> rects;
    for (int row = 0; row < grid_.rows; ++row)
      for (int column = 0; column < grid_.columns; ++column) {
        if (!IsFree(column, row)) continue;
        const CellRect along = GrowAlongRow(column, row);
        const CellRect down = GrowDownColumn(column, row);
        // On a tie the one grown along the row wins. For an L of three cells in a row with two
        // more below the first, both rectangles hold 3 cells, so the row is taken and the two
        // cells below form a later rectangle.
        const CellRect& larger = along.columns * along.rows >= down.columns * down.rows ? along : down;
        Cover(larger);
        rects.push_back(larger);
      }
    return rects;
  }

 private:
  // Contains has to be asked as well as At, which reports wall outside the map: without it, growth
  // would run past the edge and Slot would index outside covered_.
  bool IsFree(int column, int row) const {
    return grid_.Contains({column, row}) && grid_.At({column, row}) == Cell::Wall && !covered_[Slot(column, row)];
  }
  bool RowIsFree(int column, int row, int columns) const {
    for (int step = 0; step < columns; ++step)
      if (!IsFree(column + step, row)) return false;
    return true;
  }
  bool ColumnIsFree(int column, int row, int rows) const {
    for (int step = 0; step < rows; ++step)
      if (!IsFree(column, row + step)) return false;
    return true;
  }
  // Fixes the width first, then adds rows for as long as the full width is free below.
  CellRect GrowAlongRow(int column, int row) const {
    int columns = 1;
    while (IsFree(column + columns, row)) ++columns;
    int rows = 1;
    while (RowIsFree(column, row + rows, columns)) ++rows;
    return {column, row, columns, rows};
  }
  CellRect GrowDownColumn(int column, int row) const {
    int rows = 1;
    while (IsFree(column, row + rows)) ++rows;
    int columns = 1;
    while (ColumnIsFree(column + columns, row, rows)) ++columns;
    return {column, row, columns, rows};
  }
  void Cover(const CellRect& rect) {
    for (int row = rect.row; row < rect.row + rect.rows; ++row)
      for (int column = rect.column; column < rect.column + rect.columns; ++column) covered_[Slot(column, row)] = true;
  }
  std::size_t Slot(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.columns) + static_cast<std::size_t>(column);
  }

  const LevelGrid& grid_;
  std::vector<bool> covered_;
};

// With 2 m cells, a rectangle from column 1 that is 3 columns wide spans x from 2 to 8: centre 5,
// half extent 3.
Box BoxOf(const CellRect& rect, float cellSize, float floorHeight, float ceilingHeight) {
  const glm::vec3 low{static_cast<float>(rect.column) * cellSize, floorHeight, static_cast<float>(rect.row) * cellSize};
  const glm::vec3 high{static_cast<float>(rect.column + rect.columns) * cellSize, ceilingHeight,
                       static_cast<float>(rect.row + rect.rows) * cellSize};
  return {(low + high) * 0.5f, (high - low) * 0.5f};
}

Box SlabAt(const LevelGrid& grid, float bottom) {
  const float width = static_cast<float>(grid.columns) * grid.cellSize;
  const float depth = static_cast<float>(grid.rows) * grid.cellSize;
  return {{width * 0.5f, bottom + kSlabThickness * 0.5f, depth * 0.5f}, {width * 0.5f, kSlabThickness * 0.5f, depth * 0.5f}};
}

}  // namespace

std::vector<Box> MergeWalls(const LevelGrid& grid, float floorHeight, float ceilingHeight) {
  const std::vector<CellRect> rects = WallCover(grid).Rects();
  std::vector<Box> boxes;
  boxes.reserve(rects.size());
  for (const CellRect& rect : rects) boxes.push_back(BoxOf(rect, grid.cellSize, floorHeight, ceilingHeight));
  return boxes;
}

// The slab's thickness goes downwards, away from the room: for a floor at 0 it fills -0.5 to 0,
// with its centre at -0.25.
Box FloorSlab(const LevelGrid& grid, float floorHeight) { return SlabAt(grid, floorHeight - kSlabThickness); }

Box CeilingSlab(const LevelGrid& grid, float ceilingHeight) { return SlabAt(grid, ceilingHeight); }

}  // namespace murk
