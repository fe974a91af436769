/*
 * Turns a parsed draft into a finished level, or throws a LevelFault at the first rule the draft
 * breaks. The heights are checked first, then the start, whose cell seeds a flood fill over the
 * open cells. Creatures, exits and guides are then tested against the filled area, so the start
 * check has to come before them. Geometry is built last, from a draft that has passed the checks,
 * and the exits come out sorted so that an exit's number gives its index.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DecimalText.h"
#include "scenes/level/LevelDraft.h"
#include "scenes/level/LevelGeometry.h"

namespace murk::level_text {
namespace {

constexpr float kClearance = 0.4f;  // the player's radius: anything standing keeps that far from walls
constexpr float kLeastHeadroom = 2.0f;
constexpr float kMostHeadroom = 100.0f;

std::string Where(glm::vec3 point) {
  return "(" + FormatNumber(point.x) + ", " + FormatNumber(point.y) + ", " + FormatNumber(point.z) + ")";
}

// Distance on the floor plan from a point in an open cell to the nearest wall. Cells are at
// least 1 m wide, so only the eight neighbours can be nearer than the clearance.
float DistanceToWall(const LevelGrid& grid, CellIndex cell, glm::vec3 point) {
  // The cell size serves as the upper limit: with no wall among the neighbours the result is that
  // size, at least 1 m and so beyond the clearance.
  float nearest = grid.cellSize;
  for (int row = cell.row - 1; row <= cell.row + 1; ++row)
    for (int column = cell.column - 1; column <= cell.column + 1; ++column) {
      if (grid.IsOpen({column, row})) continue;
      const float left = static_cast<float>(column) * grid.cellSize;
      const float far = static_cast<float>(row) * grid.cellSize;
      // Zero when the point lies within the wall cell's span on this axis, otherwise the gap to
      // the nearer side. With 2 m cells and x = 2.3, a wall in column 0 spans 0 to 2, so dx is
      // 0.3; in the same row dz is 0, and the point is 0.3 m away, too near.
      const float dx = std::max({left - point.x, 0.0f, point.x - (left + grid.cellSize)});
      const float dz = std::max({far - point.z, 0.0f, point.z - (far + grid.cellSize)});
      nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
  return nearest;
}

// Refers to the draft without copying it, so the draft must outlive the checker and keep its grid
// while checks run. CheckStart must run before CheckReachable, which indexes reached_, empty until
// the flood has sized it.
class LevelChecker {
 public:
  explicit LevelChecker(const LevelDraft& draft) : draft_(draft), grid_(draft.grid) {}

  void CheckHeights() const {
    const float headroom = draft_.ceilingHeight - draft_.floorHeight;
    if (headroom < kLeastHeadroom || headroom > kMostHeadroom)
      Fail(draft_.heightsAt, "the ceiling must be " + FormatNumber(kLeastHeadroom) + " to " +
                                 FormatNumber(kMostHeadroom) + " m above the floor, not " + FormatNumber(headroom));
  }

  // Where the start stands decides what counts as reachable.
  void CheckStart() {
    // Fail throws, so the optional is dereferenced below only when a start was given.
    if (!draft_.start) Fail(draft_.end, "the level has no start");
    const CellIndex cell = CheckStandsClear(*draft_.start, "the start");
    FloodFrom(cell);
  }

  void CheckReachable(const PlacedEntry& entry, const std::string& name) const {
    const CellIndex cell = CheckStandsClear(entry, name);
    if (!reached_[Slot(cell)])
      Fail(entry.at, name + " at " + Where(entry.placement.position) + " cannot be reached from the start");
  }

  void CheckLight(const LightEntry& entry) const {
    const glm::vec3 position = entry.light.position;
    CheckOnMap(position, entry.at, "a light");
    // A light may hang exactly at the ceiling but not lie at floor height. Unlike things that
    // stand, it needs no clearance from walls and need not be reachable.
    if (position.y <= draft_.floorHeight || position.y > draft_.ceilingHeight)
      Fail(entry.at, "a light at " + Where(position) + " is not above the floor and below the ceiling");
  }

 private:
  CellIndex CheckOnMap(glm::vec3 position, TextPlace at, const std::string& name) const {
    const std::optional<CellIndex> cell = grid_.CellUnder(position);
    if (!cell) Fail(at, name + " at " + Where(position) + " is off the map");
    if (!grid_.IsOpen(*cell)) Fail(at, name + " at " + Where(position) + " is inside a wall");
    return *cell;
  }

  CellIndex CheckStandsClear(const PlacedEntry& entry, const std::string& name) const {
    const glm::vec3 position = entry.placement.position;
    // This comes before the distance test, which assumes the point is in an open cell.
    const CellIndex cell = CheckOnMap(position, entry.at, name);
    const float clearance = DistanceToWall(grid_, cell, position);
    if (clearance < kClearance)
      Fail(entry.at, name + " at " + Where(position) + " is " + FormatNumber(std::round(clearance * 100) / 100) +
                         " m from a wall; keep " +
                         FormatNumber(kClearance) + " m clear");
    // The floor height itself is allowed, since things stand on it; the ceiling height is not.
    if (position.y < draft_.floorHeight || position.y >= draft_.ceilingHeight)
      Fail(entry.at, name + " at " + Where(position) + " does not stand between the floor and the ceiling");
    return cell;
  }

  // Index into a row-after-row array, as in LevelGrid::cells: with 10 columns, column 3 of row 2
  // is slot 23. The cell must be on the map, as nothing is tested here.
  std::size_t Slot(CellIndex cell) const {
    return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(grid_.columns) +
           static_cast<std::size_t>(cell.column);
  }

  // Breadth-first fill through the four side neighbours. Two open cells that touch only at a
  // corner do not connect.
  void FloodFrom(CellIndex start) {
    reached_.assign(grid_.cells.size(), false);
    std::deque<CellIndex> frontier{start};
    reached_[Slot(start)] = true;
    while (!frontier.empty()) {
      const CellIndex cell = frontier.front();
      frontier.pop_front();
      for (const CellIndex next : {CellIndex{cell.column + 1, cell.row}, CellIndex{cell.column - 1, cell.row},
                                   CellIndex{cell.column, cell.row + 1}, CellIndex{cell.column, cell.row - 1}}) {
        // IsOpen is false off the map, so it must be tested before Slot computes an index. Marking
        // a cell when it is queued, not when it is taken out, keeps it from being queued twice.
        if (!grid_.IsOpen(next) || reached_[Slot(next)]) continue;
        reached_[Slot(next)] = true;
        frontier.push_back(next);
      }
    }
  }

  const LevelDraft& draft_;
  const LevelGrid& grid_;
  std::vector<bool> reached_;
};

// Exits in number order, each number from 1 up given exactly once.
std::vector<ExitPlace> NumberedExits(const LevelDraft& draft) {
  if (draft.exits.empty()) Fail(draft.end, "the level has no exit");
  std::vector<const NumberedEntry*> byNumber;
  for (const NumberedEntry& exit : draft.exits) byNumber.push_back(&exit);
  // Stable, so entries with the same number keep their order in the text and the message below can
  // name the earlier line as the first.
  std::stable_sort(byNumber.begin(), byNumber.end(),
                   [](const NumberedEntry* a, const NumberedEntry* b) { return a->number < b->number; });
  std::vector<ExitPlace> exits;
  for (std::size_t at = 0; at < byNumber.size(); ++at) {
    const NumberedEntry& exit = *byNumber[at];
    if (at > 0 && byNumber[at - 1]->number == exit.number)
      Fail(exit.numberAt, "exit " + std::to_string(exit.number) + " is given twice (first on line " +
                              std::to_string(byNumber[at - 1]->numberAt.line) + ")");
    // With duplicates ruled out above, a mismatch means a gap: for 1, 2, 4 the third entry expects
    // 3 and finds 4, so exit 3 is reported missing.
    const int expected = static_cast<int>(exits.size()) + 1;
    if (exit.number != expected)
      Fail(draft.end, "exit " + std::to_string(expected) + " is missing; exits are numbered from 1 without gaps");
    exits.push_back({exit.number, exit.entry.placement, {}});
  }
  return exits;
}

}  // namespace

std::string FormatNumber(float value) { return engine::FormatShortest(value); }

Level CheckedLevel(LevelDraft draft) {
  LevelChecker checker(draft);
  checker.CheckHeights();
  checker.CheckStart();

  if (draft.creatures.empty()) Fail(draft.end, "the level has no creature spawn point");
  for (const PlacedEntry& creature : draft.creatures) checker.CheckReachable(creature, "a creature spawn point");

  // Needed before the guides, which are checked against the number of exits and stored in them.
  std::vector<ExitPlace> exits = NumberedExits(draft);
  for (const NumberedEntry& exit : draft.exits) checker.CheckReachable(exit.entry, "exit " + std::to_string(exit.number));
  for (const NumberedEntry& guide : draft.guides) {
    const std::string name = "a guide of exit " + std::to_string(guide.number);
    if (guide.number > static_cast<int>(exits.size()))
      Fail(guide.numberAt, name + ", but the last exit is " + std::to_string(exits.size()));
    checker.CheckReachable(guide.entry, name);
    // Exits run from 1 without gaps, so number - 1 is the index. The upper bound was tested above;
    // the parser rejects numbers below 1.
    exits[static_cast<std::size_t>(guide.number - 1)].guides.push_back(guide.entry.placement);
  }
  for (const LightEntry& light : draft.lights) checker.CheckLight(light);

  Level level;
  level.floorHeight = draft.floorHeight;
  level.ceilingHeight = draft.ceilingHeight;
  level.walls = MergeWalls(draft.grid, draft.floorHeight, draft.ceilingHeight);
  level.floorSlab = FloorSlab(draft.grid, draft.floorHeight);
  level.ceilingSlab = CeilingSlab(draft.grid, draft.ceilingHeight);
  level.start = draft.start->placement;
  for (const PlacedEntry& creature : draft.creatures) level.creatureSpawns.push_back(creature.placement);
  level.exits = std::move(exits);
  for (const LightEntry& light : draft.lights) level.lights.push_back(light.light);
  // Moved last, because the wall and slab calls above still read the draft's grid.
  level.grid = std::move(draft.grid);
  return level;
}

}  // namespace murk::level_text
