#include "engine/render/SightGrid.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::SightGrid;

// A map from rows of text, '#' for wall: 2 m cells from (10, -4), walls 3 m tall.
SightGrid Map(const std::vector<std::string>& rows) {
  SightGrid grid{.origin = {10, -4}, .cellSize = 2, .floor = 0, .ceiling = 3};
  grid.rows = static_cast<int>(rows.size());
  grid.columns = static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char cell : row) grid.open.push_back(cell == '#' ? 0 : 1);
  return grid;
}

glm::vec3 CentreOf(const SightGrid& grid, int column, int row) {
  return {grid.origin.x + (static_cast<float>(column) + 0.5f) * grid.cellSize, 1.6f,
          grid.origin.y + (static_cast<float>(row) + 0.5f) * grid.cellSize};
}

bool SeenAt(const SightGrid& grid, const std::vector<std::uint8_t>& seen, int column, int row) {
  return seen.at(static_cast<std::size_t>(row * grid.columns + column)) != 0;
}

// The cells a straight line from the eye passes before the first wall, cell by cell in the order
// it crosses their sides.
void MarkAlongLine(const SightGrid& grid, glm::vec2 eye, glm::vec2 to, std::vector<std::uint8_t>& marked) {
  const glm::vec2 from = (eye - grid.origin) / grid.cellSize, direction = (to - eye) / grid.cellSize;
  glm::ivec2 cell(glm::floor(from));
  const glm::ivec2 step(direction.x < 0 ? -1 : 1, direction.y < 0 ? -1 : 1);
  // How far along the line (0 at the eye, 1 at `to`) the next column's and the next row's sides are.
  glm::vec2 next, across;
  for (int axis = 0; axis < 2; ++axis) {
    const float side = static_cast<float>(cell[axis] + (step[axis] > 0 ? 1 : 0));
    next[axis] = direction[axis] != 0 ? (side - from[axis]) / direction[axis] : 2.0f;
    across[axis] = direction[axis] != 0 ? static_cast<float>(step[axis]) / direction[axis] : 2.0f;
  }
  while (grid.IsOpen(cell.x, cell.y)) {
    marked[static_cast<std::size_t>(cell.y * grid.columns + cell.x)] = 1;
    const int axis = next.x < next.y ? 0 : 1;
    if (next[axis] > 1) return;
    cell[axis] += step[axis];
    next[axis] += across[axis];
  }
}

const std::vector<std::string> kMaze = {
    "#########",  //
    "#...#...#",  //
    "#.#.#.#.#",  //
    "#.#...#.#",  //
    "#.#####.#",  //
    "#.......#",  //
    "#########",
};

TEST(SightGridTest, WallsHideWhatIsBehindThemAndOpenLinesShowIt) {
  const SightGrid grid = Map(kMaze);
  const std::vector<std::uint8_t> seen = engine::SeenCells(grid, CentreOf(grid, 1, 1), 100).cells;
  struct Case {
    int column, row;
    bool seen;
  } const cases[] = {
      {1, 1, true},  {3, 1, true},  {1, 5, true},   // down both corridors from the corner
      {3, 2, true},                                 // on a slant past the corner of (2, 2)
      {3, 3, false}, {7, 5, false},                 // round corners
      {5, 1, false}, {7, 1, false},                 // behind the wall at (4, 1)
  };
  for (const Case& each : cases)
    EXPECT_EQ(SeenAt(grid, seen, each.column, each.row), each.seen) << each.column << ", " << each.row;
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column)
      EXPECT_FALSE(!grid.IsOpen(column, row) && SeenAt(grid, seen, column, row)) << column << ", " << row;
}

TEST(SightGridTest, NothingBeyondTheReachIsSeen) {
  const SightGrid grid = Map(kMaze);
  const std::vector<std::uint8_t> seen = engine::SeenCells(grid, CentreOf(grid, 1, 5), 5).cells;
  EXPECT_TRUE(SeenAt(grid, seen, 3, 5));   // its near side 3 m off
  EXPECT_FALSE(SeenAt(grid, seen, 5, 5));  // 7 m off
}

// Random maps of 11 by 9 cells, `wallShare` of them walls, each with ten eyes anywhere in its open
// cells: `visit(map, grid, eye, random)` for each.
template <class Visit>
void ForEachRandomEye(unsigned seed, float wallShare, Visit visit) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int map = 0; map < 20; ++map) {
    std::vector<std::string> rows(9, std::string(11, '.'));
    for (std::string& row : rows)
      for (char& cell : row) cell = unit(random) < wallShare ? '#' : '.';
    const SightGrid grid = Map(rows);
    const glm::vec2 size = glm::vec2(grid.columns, grid.rows) * grid.cellSize;
    for (int eyes = 0; eyes < 10; ++eyes) {
      const glm::vec2 eye = grid.origin + glm::vec2(unit(random), unit(random)) * size;
      const glm::ivec2 cell(glm::floor((eye - grid.origin) / grid.cellSize));
      if (grid.IsOpen(cell.x, cell.y)) visit(map, grid, eye, random);
    }
  }
}

// Every cell some straight line reaches must be among those seen, from eyes anywhere in the open
// cells of random maps, toward points anywhere on the map: a cell left out would vanish on screen.
TEST(SightGridTest, EveryCellALineReachesIsSeen) {
  ForEachRandomEye(7, 0.35f, [](int map, const SightGrid& grid, glm::vec2 eye, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0, 1);
    const glm::vec2 size = glm::vec2(grid.columns, grid.rows) * grid.cellSize;
    const std::vector<std::uint8_t> seen = engine::SeenCells(grid, {eye.x, 1.6f, eye.y}, 1000).cells;
    std::vector<std::uint8_t> reached(seen.size(), 0);
    for (int line = 0; line < 2000; ++line)
      MarkAlongLine(grid, eye, grid.origin + glm::vec2(unit(random), unit(random)) * size, reached);
    for (std::size_t at = 0; at < seen.size(); ++at) {
      ASSERT_TRUE(seen[at] || !reached[at]) << "map " << map << " cell " << at % 11 << ", " << at / 11;
    }
  });
}

TEST(SightGridTest, AnEyeTheMapCannotPlaceSeesNothingInPart) {
  const SightGrid grid = Map(kMaze);
  const glm::vec3 inWall = CentreOf(grid, 0, 0);
  glm::vec3 aboveTheWalls = CentreOf(grid, 1, 1);
  aboveTheWalls.y = 4;
  for (const glm::vec3 eye : {inWall, aboveTheWalls, glm::vec3(-50, 1, 0), glm::vec3(NAN, 1, 0)})
    EXPECT_TRUE(engine::SeenCells(grid, eye, 100).cells.empty());
  EXPECT_TRUE(engine::SeenCells(SightGrid{}, glm::vec3(0), 100).cells.empty());
  // Where the map tells nothing, nothing may be taken as closed.
  EXPECT_TRUE(engine::SeenCells(grid, inWall, 100).pastReach);
}

TEST(SightGridTest, ACorridorLongerThanTheReachRunsPastIt) {
  const SightGrid grid = Map(kMaze);
  EXPECT_TRUE(engine::SeenCells(grid, CentreOf(grid, 1, 5), 5).pastReach);     // 14 m of corridor ahead
  EXPECT_FALSE(engine::SeenCells(grid, CentreOf(grid, 1, 5), 100).pastReach);  // the maze is closed
  EXPECT_FALSE(engine::SeenCells(grid, CentreOf(grid, 1, 1), 13).pastReach);   // (1, 5)'s far side is 10 m off
}

// Whenever some straight line from the eye runs through open cells into one wholly beyond the
// reach, the sight must say so: a view taken as closed is drawn without anything behind it.
TEST(SightGridTest, EveryLineRunningPastTheReachIsTold) {
  ForEachRandomEye(11, 0.3f, [](int map, const SightGrid& grid, glm::vec2 eye, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0, 1);
    const float reach = 2 + unit(random) * 14;
    std::vector<std::uint8_t> reached(grid.open.size(), 0);
    for (int line = 0; line < 1000; ++line) {
      const float angle = unit(random) * 6.2831853f;
      MarkAlongLine(grid, eye, eye + glm::vec2(std::cos(angle), std::sin(angle)) * 1000.0f, reached);
    }
    bool runsPast = false;
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        const glm::vec2 low = grid.origin + glm::vec2(column, row) * grid.cellSize;
        const float distance = glm::length(glm::max(glm::max(low - eye, eye - low - grid.cellSize), glm::vec2(0)));
        runsPast = runsPast || (SeenAt(grid, reached, column, row) && distance > reach);
      }
    if (runsPast) {
      ASSERT_TRUE(engine::SeenCells(grid, {eye.x, 1.6f, eye.y}, reach).pastReach) << "map " << map << " reach " << reach;
    }
  });
}

TEST(SightGridTest, ABoxIsSeenWhenACellUnderItIs) {
  const SightGrid grid = Map(kMaze);
  const std::vector<std::uint8_t> seen = engine::SeenCells(grid, CentreOf(grid, 1, 1), 100).cells;
  // Two by two cells, as the level's chunks: (3..4, 0..1) holds the seen (3, 1); (5..6, 0..1) none.
  const engine::Bounds holdsSeen{{16, 0, -4}, {20, 3, 0}};
  const engine::Bounds nextOver{{20, 0, -4}, {24, 3, 0}};
  // Off the map to the west, ending where the seen (1, 1) starts: over the wall (0, 1) alone.
  const engine::Bounds endsAtSeen{{6, 0, -2}, {12, 3, 0}};
  EXPECT_TRUE(engine::AnySeenUnder(grid, seen, holdsSeen));
  EXPECT_FALSE(engine::AnySeenUnder(grid, seen, nextOver));
  EXPECT_FALSE(engine::AnySeenUnder(grid, seen, endsAtSeen));
  EXPECT_FALSE(engine::AnySeenUnder(grid, {}, holdsSeen));
}

}  // namespace
