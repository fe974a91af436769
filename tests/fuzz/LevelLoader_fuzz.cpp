// Fuzzes the level loader: any text must give a level or an error, never a crash. A level that
// loads must also keep the promises the scene builder relies on. Build: see docs/LEVELS.md.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "scenes/level/LevelLoader.h"

namespace {

// Traps instead of using assert, so a broken promise stops the run even in a build with NDEBUG.
void Require(bool promise) {
  if (!promise) __builtin_trap();
}

void CheckPromises(const murk::Level& level) {
  const murk::LevelGrid& grid = level.grid;
  // Comes first because the casts below would turn a negative size into a huge one.
  Require(grid.columns > 0 && grid.rows > 0);
  Require(grid.cells.size() == static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows));
  std::size_t wallCells = 0;
  for (const murk::Cell cell : grid.cells) wallCells += cell == murk::Cell::Wall ? 1 : 0;
  // One box may cover several wall cells, so there can be fewer boxes than cells but never more.
  Require(level.walls.size() <= wallCells);
  float wallArea = 0;
  for (const murk::Box& wall : level.walls) wallArea += 4 * wall.halfExtents.x * wall.halfExtents.z;
  const float cellArea = grid.cellSize * grid.cellSize;
  // Half a cell of tolerance absorbs float rounding but not a lost cell: 3 wall cells of size 2
  // must cover between 10 and 14.
  Require(wallArea > (static_cast<float>(wallCells) - 0.5f) * cellArea &&
          wallArea < (static_cast<float>(wallCells) + 0.5f) * cellArea);

  const auto standsOpen = [&](const murk::Placement& placement) {
    // A position outside the grid has no cell and fails as well.
    const auto cell = grid.CellUnder(placement.position);
    return cell && grid.IsOpen(*cell);
  };
  Require(standsOpen(level.start));
  Require(!level.creatureSpawns.empty() && !level.exits.empty());
  for (const murk::Placement& spawn : level.creatureSpawns) Require(standsOpen(spawn));
  for (std::size_t at = 0; at < level.exits.size(); ++at) {
    const murk::ExitPlace& exit = level.exits[at];
    // Exits are numbered from 1 in list order.
    Require(exit.number == static_cast<int>(at) + 1);
    Require(standsOpen(exit.placement));
    for (const murk::Placement& guide : exit.guides) Require(standsOpen(guide));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes have no terminating zero, so the length must travel with them.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const murk::LevelResult result = murk::LoadLevel(text);
  if (const auto* level = std::get_if<murk::Level>(&result)) CheckPromises(*level);
  if (const auto* error = std::get_if<murk::LevelError>(&result)) Require(!error->message.empty());
  return 0;
}
