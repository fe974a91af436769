/*
 * Picks the grid direction with the most open cells in a row ahead of the start. The start's own
 * yaw, rounded, gives the first candidate, and only a strictly longer run replaces it.
 */
#include "scenes/level/StartHeading.h"

#include <array>
#include <cmath>

namespace murk {
namespace {

struct GridHeading {
  float yawDegrees;
  int columnStep;
  int rowStep;
};
// Yaw 0 faces -Z (the previous row), positive yaw turns left.
constexpr std::array<GridHeading, 4> kHeadings = {
    {{0, 0, -1}, {90, -1, 0}, {180, 0, 1}, {-90, 1, 0}}};

int OpenCellsAhead(const LevelGrid& grid, CellIndex from, const GridHeading& heading) {
  int count = 0;
  for (CellIndex at{from.column + heading.columnStep, from.row + heading.rowStep}; grid.IsOpen(at);
       at = {at.column + heading.columnStep, at.row + heading.rowStep})
    ++count;
  return count;
}

}  // namespace

float HeadingIntoTheMaze(const LevelGrid& grid, const Placement& start) {
  const std::optional<CellIndex> from = grid.CellUnder(start.position);
  if (!from || !std::isfinite(start.yawDegrees)) return start.yawDegrees;
  // Adding 4 keeps the index from going negative: yaw -90 gives -1 + 4 = 3, and yaw 270 gives (3 +
  // 4) % 4 = 3, the same entry.
  const int own = static_cast<int>(std::lround(std::fmod(start.yawDegrees, 360.0f) / 90.0f) + 4) % 4;
  const GridHeading* best = &kHeadings[static_cast<std::size_t>(own)];
  int bestRun = OpenCellsAhead(grid, *from, *best);
  for (const GridHeading& heading : kHeadings) {
    const int run = OpenCellsAhead(grid, *from, heading);
    if (run > bestRun) best = &heading, bestRun = run;
  }
  return best->yawDegrees;
}

}  // namespace murk
