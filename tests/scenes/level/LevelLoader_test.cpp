/*
 * Checks the level loader from its text format up to the levels that ship with the game. Small
 * texts derived from one valid base level test the place and wording of errors, and a level
 * written out in full tests the values read. Wall merging is tested on grids made directly, by
 * counting how many boxes cover each cell. The committed levels are then loaded from disk and
 * flooded from the start, and the facts gathered on the way are held against the rules of play,
 * such as that all rooms can be reached.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/level/LevelGeometry.h"
#include "scenes/level/LevelLoader.h"

namespace {

using murk::Cell;
using murk::CellIndex;
using murk::Level;
using murk::LevelError;
using murk::LevelGrid;

// Two rooms joined by a one-cell door; cells are 2 m, so x and z run 0..14 and 0..8.
const std::vector<std::string> kBase = {
    "murklevel 1",            // 1
    "grid",                   // 2
    "#######",                // 3
    "#..#..#",                // 4
    "#..:..#",                // 5
    "#######",                // 6
    "end",                    // 7
    "start 3 0 3 0",          // 8
    "creature 11 0 5 90",     // 9
    "exit 1 11 0 3 0",        // 10
};

// Ends each line with a newline, the last included, so entry n of the list, counted from 1, is
// line n of the text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The base level with one line replaced (by nothing, one line or several).
std::string BaseWith(int line, const std::string& replacement) {
  std::vector<std::string> lines = kBase;
  // Lines are numbered from 1, as in error messages, so line n sits at index n - 1.
  lines.erase(lines.begin() + (line - 1));
  std::vector<std::string> inserted;
  std::size_t at = 0;
  // Splits the replacement at its newlines. An empty one inserts nothing, so the later lines move
  // up by one. Allowing a start equal to the size makes a trailing newline give an empty last
  // line: "#..:..#\n" becomes the row and a blank line after it.
  while (!replacement.empty() && at <= replacement.size()) {
    const std::size_t past = std::min(replacement.find('\n', at), replacement.size());
    inserted.push_back(replacement.substr(at, past - at));
    at = past + 1;
  }
  lines.insert(lines.begin() + (line - 1), inserted.begin(), inserted.end());
  return Joined(lines);
}

std::string BaseAnd(const std::string& extraLine) { return Joined(kBase) + extraLine + "\n"; }

// Returns a reference into the result, which must therefore be a named variable that outlives its
// use. On an error the test is marked failed and an empty level is returned, static so that the
// reference stays valid.
const Level& Loaded(const murk::LevelResult& result) {
  if (const auto* error = std::get_if<LevelError>(&result)) ADD_FAILURE() << error->Describe();
  static const Level kEmpty;
  const auto* level = std::get_if<Level>(&result);
  return level ? *level : kEmpty;
}

TEST(LevelLoaderErrors, SayWhereAndWhat) {
  struct Case {
    std::string text;
    int line;
    int column;
    std::string fragment;
  };
  // One cell more than the widest row allowed, so the error points at column 513.
  const std::string wide(513, '#');
  const std::vector<Case> cases = {
      {"", 1, 1, "starts with the line 'murklevel 1'"},
      {"\n  // only a comment\n", 1, 1, "starts with the line 'murklevel 1'"},
      {BaseWith(1, "murklevel 2"), 1, 11, "unsupported level version '2'"},
      {BaseWith(1, "grid"), 1, 1, "starts with the line 'murklevel 1'"},
      {BaseAnd("door 1 2"), 11, 1, "unknown keyword 'door'"},
      {BaseWith(4, "#..#Q.#"), 4, 5, "unknown cell 'Q'"},
      {BaseWith(4, std::string("#..#") + '\0' + ".#"), 4, 5, "unknown cell byte 0x00"},
      {BaseWith(5, "#..:.#"), 5, 7, "this row is 6 cells wide, the first row 7"},
      {BaseWith(5, "#..:..##"), 5, 8, "this row is 8 cells wide, the first row 7"},
      {BaseWith(4, "#..#..."), 4, 7, "open cell on the edge"},
      {BaseWith(5, "#..:..#\n"), 6, 1, "empty row in the grid"},
      {"murklevel 1\ngrid\n###\n", 2, 1, "the grid has no 'end' line"},
      {BaseWith(2, "grid\nend"), 3, 1, "the grid has no rows"},
      {BaseAnd("grid"), 11, 1, "'grid' is given twice (first on line 2)"},
      {"murklevel 1\nstart 3 0 3 0\n", 3, 1, "the level has no grid"},
      {BaseWith(3, std::string(wide)), 3, 513, "wider than 512 cells"},
      {BaseWith(8, "start 3 0 x 0"), 8, 11, "'x' is not a number"},
      {BaseWith(8, "start 3 0 nan 0"), 8, 11, "'nan' is not a number"},
      {BaseWith(8, "start 3 0 3.5.1 0"), 8, 11, "'3.5.1' is not a number"},
      {BaseWith(8, "start 3 0 1e30 0"), 8, 11, "'1e30' is out of range"},
      {BaseWith(8, "start 3 0 3"), 8, 12, "missing values; write: start X Y Z YAW"},
      {BaseWith(8, "start 3 0 3 0 7"), 8, 15, "too many values"},
      {BaseWith(8, "start 3 0 3 400"), 8, 13, "a yaw must be between -360 and 360, not 400"},
      {BaseWith(8, "start 7 0 3 0"), 8, 7, "inside a wall"},
      {BaseWith(8, "start -1 0 3 0"), 8, 7, "off the map"},
      {BaseWith(8, "start 3 0 30 0"), 8, 7, "off the map"},
      {BaseWith(8, "start 2.2 0 3 0"), 8, 7, "0.2 m from a wall; keep 0.4 m clear"},
      {BaseWith(8, "start 3 -1 3 0"), 8, 7, "does not stand between the floor and the ceiling"},
      {BaseWith(8, ""), 10, 1, "the level has no start"},
      {BaseAnd("start 3 0 3 0"), 11, 1, "'start' is given twice (first on line 8)"},
      {BaseWith(9, ""), 10, 1, "no creature spawn point"},
      {BaseWith(10, ""), 10, 1, "the level has no exit"},
      {BaseWith(5, "#..#..#"), 9, 10, "a creature spawn point at (11, 0, 5) cannot be reached from the start"},
      {BaseAnd("exit 3 5 0 5 0"), 12, 1, "exit 2 is missing; exits are numbered from 1 without gaps"},
      {BaseAnd("exit 1 5 0 5 0"), 11, 6, "exit 1 is given twice (first on line 10)"},
      {BaseWith(10, "exit 0 11 0 3 0"), 10, 6, "exit numbers are whole numbers from 1 to 1000, not '0'"},
      {BaseWith(10, "exit 1.5 11 0 3 0"), 10, 6, "exit numbers are whole numbers"},
      {BaseAnd("guide 2 5 0 5 0"), 11, 7, "a guide of exit 2, but the last exit is 1"},
      {BaseAnd("guide 1 7 0 3 0"), 11, 9, "a guide of exit 1 at (7, 0, 3) is inside a wall"},
      {BaseAnd("cell 0.5"), 11, 6, "the cell size must be between 1 and 10, not 0.5"},
      {BaseWith(2, "cell 2\ncell 2\ngrid"), 3, 1, "'cell' is given twice (first on line 2)"},
      {BaseWith(2, "ceiling 1.5\ngrid"), 2, 9, "the ceiling must be 2 to 100 m above the floor, not 1.5"},
      {BaseAnd("light 5 2.8 5 1 1 1 1"), 11, 22, "missing values; write: light X Y Z"},
      {BaseAnd("light 5 2.8 5 1 1 1 1 8 glow 0.5"), 11, 25, "expected 'flicker', found 'glow'"},
      {BaseAnd("light 5 2.8 5 1 1 1 1 8 flicker 2"), 11, 33, "the flicker must be between 0 and 1, not 2"},
      {BaseAnd("light 5 2.8 5 1 1.5 1 1 8"), 11, 17, "a colour channel must be between 0 and 1"},
      {BaseAnd("light 7 2.8 3 1 1 1 1 8"), 11, 7, "a light at (7, 2.8, 3) is inside a wall"},
      {BaseAnd("light 5 3.5 5 1 1 1 1 8"), 11, 7, "not above the floor and below the ceiling"},
  };
  for (const Case& c : cases) {
    const murk::LevelResult result = murk::LoadLevel(c.text);
    const auto* error = std::get_if<LevelError>(&result);
    // Stops at the first text that loads, because the checks below read through the pointer.
    ASSERT_NE(error, nullptr) << "loaded, expected: " << c.fragment;
    EXPECT_EQ(error->line, c.line) << error->Describe();
    EXPECT_EQ(error->column, c.column) << error->Describe();
    EXPECT_NE(error->message.find(c.fragment), std::string::npos) << error->Describe() << "\nexpected: " << c.fragment;
  }
}

TEST(LevelLoaderErrors, DescribeNamesLineAndColumn) {
  const murk::LevelResult result = murk::LoadLevel(BaseWith(4, "#..#Q.#"));
  ASSERT_TRUE(std::holds_alternative<LevelError>(result));
  EXPECT_EQ(std::get<LevelError>(result).Describe(), "line 4, column 5: unknown cell 'Q'");
}

TEST(LevelLoaderErrors, RefusesTooMuchBeforeReadingIt) {
  // One byte over the limit. The text is only newlines, so an error about its size shows that the
  // limit comes before the contents.
  const std::string huge(murk::kMaxLevelBytes + 1, '\n');
  const murk::LevelResult tooBig = murk::LoadLevel(huge);
  ASSERT_TRUE(std::holds_alternative<LevelError>(tooBig));
  EXPECT_EQ(std::get<LevelError>(tooBig).line, 0);

  std::string tall = "murklevel 1\ngrid\n";
  // Counting up to and including the limit gives one row too many.
  for (int row = 0; row <= murk::kMaxMapCells; ++row) tall += "###\n";
  const murk::LevelResult tooTall = murk::LoadLevel(tall);
  ASSERT_TRUE(std::holds_alternative<LevelError>(tooTall));
  EXPECT_EQ(std::get<LevelError>(tooTall).line, 3 + murk::kMaxMapCells);
  EXPECT_NE(std::get<LevelError>(tooTall).message.find("more than 512 rows"), std::string::npos);
}

TEST(LevelLoaderErrors, UnreadableFileNamesThePath) {
  const murk::LevelResult result = murk::LoadLevelFile("/nonexistent/nowhere.level");
  ASSERT_TRUE(std::holds_alternative<LevelError>(result));
  EXPECT_EQ(std::get<LevelError>(result).line, 0);
  EXPECT_NE(std::get<LevelError>(result).message.find("/nonexistent/nowhere.level"), std::string::npos);
}

// Mangled copies of a valid level: each gives a level or an error that points into the text.
TEST(LevelLoaderErrors, MangledTextsNeverBreakTheLoader) {
  // The base plus a guide and a flickering light, so that those lines get mangled as well.
  const std::string valid = Joined(kBase) + "guide 1 9 0 5 0\nlight 5 2.8 5 1 0.9 0.8 1 8 flicker 0.3\n";
  ASSERT_TRUE(std::holds_alternative<Level>(murk::LoadLevel(valid)));
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 bits(20240611);
  // Mostly characters that the format uses, which keeps many changes close to valid, with two
  // bytes that are not printable text.
  const std::string alphabet = "#.: \n\r\t-+0123456789e/abcdefghilmnorstuvxyz\x01\xff";
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    // Each round starts from the valid text, so changes do not pile up over the rounds.
    std::string text = valid;
    // One to four changes a round. Even four deletions leave plenty of text, so the remainder by
    // its size is never taken by zero.
    for (int change = 0, changes = 1 + static_cast<int>(bits() % 4); change < changes; ++change) {
      const std::size_t at = bits() % text.size();
      const char symbol = alphabet[bits() % alphabet.size()];
      switch (bits() % 3) {
        case 0: text[at] = symbol; break;
        case 1: text.insert(at, 1, symbol); break;
        default: text.erase(at, 1); break;
      }
    }
    const murk::LevelResult result = murk::LoadLevel(text);
    if (std::holds_alternative<Level>(result)) {
      ++loaded;
      continue;
    }
    const LevelError& error = std::get<LevelError>(result);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GE(error.line, 1) << error.Describe();
    // One line beyond the count is allowed, because an error about the whole level is placed after
    // the last line.
    EXPECT_LE(error.line, lines + 1) << error.Describe();
    EXPECT_GE(error.column, 1) << error.Describe();
    EXPECT_FALSE(error.message.empty());
  }
  // If nothing loaded, the rounds would have tested only the refusals.
  EXPECT_GT(loaded, 0) << "some harmless changes (spaces, comments) still load";
}

TEST(LevelLoader, ReadsASmallLevelExactly) {
  // Mixes what a hand-written file may hold: carriage returns, comments, spaces after a row, and
  // exits and guides out of order. The cell size and the floor height differ from the base
  // level's, so values that ignore them would show.
  const std::string text =
      "// two rooms\r\n"
      "murklevel 1\r\n"
      "cell 2.5\r\n"
      "floor 1   // raised\r\n"
      "ceiling 4.5\r\n"
      "grid\r\n"
      "#######\r\n"
      "#..#..#   \r\n"
      "#..:..#\r\n"
      "#######\r\n"
      "end\r\n"
      "start 3.75 1 3.75 -90\r\n"
      "creature 13.75 1 6.25 45\r\n"
      "exit 2 3.75 1 6.25 180\r\n"
      "exit 1 13.75 1 3.75 0\r\n"
      "guide 1 11.25 1 6.25 30\r\n"
      "guide 2 6.25 1 3.75 -30\r\n"
      "guide 1 13.75 1 6.25 0\r\n"
      "light 6.25 4 5 1 0.5 0.25 2 9\r\n"
      "light 11.25 4.5 5 0 0 1 0.5 3 flicker 0.75\r\n";
  // Kept in a variable because the level below is a reference into it.
  const murk::LevelResult result = murk::LoadLevel(text);
  const Level& level = Loaded(result);

  EXPECT_EQ(level.grid.columns, 7);
  EXPECT_EQ(level.grid.rows, 4);
  EXPECT_FLOAT_EQ(level.grid.cellSize, 2.5f);
  EXPECT_EQ(level.grid.At({0, 0}), Cell::Wall);
  EXPECT_EQ(level.grid.At({1, 1}), Cell::Room);
  EXPECT_EQ(level.grid.At({3, 1}), Cell::Wall);
  EXPECT_EQ(level.grid.At({3, 2}), Cell::Corridor);
  EXPECT_FLOAT_EQ(level.floorHeight, 1);
  EXPECT_FLOAT_EQ(level.ceilingHeight, 4.5f);

  EXPECT_EQ(level.start.position, glm::vec3(3.75f, 1, 3.75f));
  EXPECT_FLOAT_EQ(level.start.yawDegrees, -90);
  ASSERT_EQ(level.creatureSpawns.size(), 1u);
  EXPECT_EQ(level.creatureSpawns[0].position, glm::vec3(13.75f, 1, 6.25f));
  EXPECT_FLOAT_EQ(level.creatureSpawns[0].yawDegrees, 45);

  ASSERT_EQ(level.exits.size(), 2u);
  // Exits come out sorted by number although exit 2 is written first. The guides of one exit keep
  // the order of the file, even with another exit's guide between them.
  EXPECT_EQ(level.exits[0].number, 1);
  EXPECT_EQ(level.exits[0].placement.position, glm::vec3(13.75f, 1, 3.75f));
  ASSERT_EQ(level.exits[0].guides.size(), 2u);
  EXPECT_EQ(level.exits[0].guides[0].position, glm::vec3(11.25f, 1, 6.25f));
  EXPECT_FLOAT_EQ(level.exits[0].guides[0].yawDegrees, 30);
  EXPECT_EQ(level.exits[0].guides[1].position, glm::vec3(13.75f, 1, 6.25f));
  EXPECT_EQ(level.exits[1].number, 2);
  EXPECT_FLOAT_EQ(level.exits[1].placement.yawDegrees, 180);
  ASSERT_EQ(level.exits[1].guides.size(), 1u);
  EXPECT_EQ(level.exits[1].guides[0].position, glm::vec3(6.25f, 1, 3.75f));

  ASSERT_EQ(level.lights.size(), 2u);
  EXPECT_EQ(level.lights[0].position, glm::vec3(6.25f, 4, 5));
  EXPECT_EQ(level.lights[0].colour, glm::vec3(1, 0.5f, 0.25f));
  EXPECT_FLOAT_EQ(level.lights[0].intensity, 2);
  EXPECT_FLOAT_EQ(level.lights[0].range, 9);
  // A light written without a flicker gets none.
  EXPECT_FLOAT_EQ(level.lights[0].flicker, 0);
  EXPECT_FLOAT_EQ(level.lights[1].flicker, 0.75f);

  // The slabs span the whole 17.5 x 10 m map, flush with the floor and the ceiling.
  EXPECT_EQ(level.floorSlab.center, glm::vec3(8.75f, 0.75f, 5));
  // Seven cells of 2.5 m make 17.5 m, half of which is 8.75. The slab is 0.5 m thick, so a top at
  // the floor height of 1 puts its centre at 0.75; the ceiling's underside at 4.5 puts its centre
  // at 4.75.
  EXPECT_EQ(level.floorSlab.halfExtents, glm::vec3(8.75f, 0.25f, 5));
  EXPECT_EQ(level.ceilingSlab.center, glm::vec3(8.75f, 4.75f, 5));
  EXPECT_EQ(level.ceilingSlab.halfExtents, glm::vec3(8.75f, 0.25f, 5));
  for (const murk::Box& wall : level.walls) {
    // Walls fill the height from 1 to 4.5: half of the 3.5 m is 1.75, and the middle is 2.75.
    EXPECT_FLOAT_EQ(wall.center.y, 2.75f);
    EXPECT_FLOAT_EQ(wall.halfExtents.y, 1.75f);
  }
}

TEST(LevelLoader, YawTurnsLeftFromFacingForward) {
  // Unturned, a placement faces -z. A positive yaw turns it counter-clockwise seen from above, so
  // 90 faces -x.
  const glm::vec3 facing = murk::Placement{{0, 0, 0}, 90}.rotation() * glm::vec3(0, 0, -1);
  EXPECT_NEAR(facing.x, -1, 1e-6);
  EXPECT_NEAR(facing.z, 0, 1e-6);
}

// How many boxes cover each cell; the walls must cover each wall cell once and nothing else.
std::vector<int> CoverCounts(const LevelGrid& grid, const std::vector<murk::Box>& boxes) {
  std::vector<int> counts(grid.cells.size(), 0);
  for (const murk::Box& box : boxes) {
    // Box edges should lie on cell borders, but the division may give 2.9999 for 3. Rounding to
    // the nearest keeps that from slipping into the cell before, as cutting off would.
    const int firstColumn = static_cast<int>(std::lround((box.center.x - box.halfExtents.x) / grid.cellSize));
    const int lastColumn = static_cast<int>(std::lround((box.center.x + box.halfExtents.x) / grid.cellSize));
    const int firstRow = static_cast<int>(std::lround((box.center.z - box.halfExtents.z) / grid.cellSize));
    const int lastRow = static_cast<int>(std::lround((box.center.z + box.halfExtents.z) / grid.cellSize));
    // A box must be at least one cell wide and deep; an empty one would cover nothing and go
    // unnoticed in the counts.
    EXPECT_LT(firstColumn, lastColumn);
    EXPECT_LT(firstRow, lastRow);
    // The last row and column are exclusive. Clamping to the grid keeps the index within the
    // counts for a box that reaches past the edge.
    for (int row = std::max(firstRow, 0); row < std::min(lastRow, grid.rows); ++row)
      for (int column = std::max(firstColumn, 0); column < std::min(lastColumn, grid.columns); ++column)
        ++counts[static_cast<std::size_t>(row * grid.columns + column)];
  }
  return counts;
}

void ExpectWallsCoverExactlyTheWallCells(const LevelGrid& grid, const std::vector<murk::Box>& boxes) {
  const std::vector<int> counts = CoverCounts(grid, boxes);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      const int expected = grid.At({column, row}) == Cell::Wall ? 1 : 0;
      // Expecting exactly one catches overlapping boxes as well as gaps. A failed assertion leaves
      // this helper only, not the test that called it.
      ASSERT_EQ(counts[static_cast<std::size_t>(row * grid.columns + column)], expected)
          << "cell " << column << "," << row;
    }
}

// The number of boxes there would be without merging, used as the measure of how well it works.
std::size_t WallCells(const LevelGrid& grid) {
  return static_cast<std::size_t>(std::count(grid.cells.begin(), grid.cells.end(), Cell::Wall));
}

TEST(WallMerging, ASolidBlockIsOneBox) {
  // Six by four cells of 2 m make a block of 12 by 8 m, so the one box has its centre at (6, 4)
  // and half extents of the same size.
  const LevelGrid grid{6, 4, 2, std::vector<Cell>(24, Cell::Wall)};
  const std::vector<murk::Box> walls = murk::MergeWalls(grid, 0, 3);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0].center, glm::vec3(6, 1.5f, 4));
  EXPECT_EQ(walls[0].halfExtents, glm::vec3(6, 1.5f, 4));
}

TEST(WallMerging, ScatteredWallsAreCoveredExactly) {
  std::mt19937 bits(7);
  for (int round = 0; round < 50; ++round) {
    // From 1 to 30 cells each way, with about a third of them open. These grids skip the loader,
    // so openings may lie on the edge, and single rows and columns occur.
    LevelGrid grid{static_cast<int>(1 + bits() % 30), static_cast<int>(1 + bits() % 30), 1.5f, {}};
    for (int cell = 0; cell < grid.columns * grid.rows; ++cell)
      grid.cells.push_back(bits() % 3 == 0 ? Cell::Room : Cell::Wall);
    const std::vector<murk::Box> walls = murk::MergeWalls(grid, 0, 3);
    // Each box covers at least one wall cell and no cell is covered twice, so there can be no more
    // boxes than wall cells.
    EXPECT_LE(walls.size(), WallCells(grid));
    ExpectWallsCoverExactlyTheWallCells(grid, walls);
  }
}

// What the committed levels are checked against.
struct MapFacts {
  std::vector<std::vector<CellIndex>> rooms;  // connected room cells
  std::vector<bool> reached;                  // from the start
  int openCells = 0;
  int deadEnds = 0;  // corridor cells with one way out
};

// Row by row, the same order as the grid's cells. The cell must be on the grid; nothing here
// checks it.
std::size_t Slot(const LevelGrid& grid, CellIndex cell) {
  return static_cast<std::size_t>(cell.row * grid.columns + cell.column);
}

// The four cells sharing a side; diagonals do not count as ways. A cell on the edge gives some
// that are off the grid, but the loader refuses open cells there, so in a loaded level the
// neighbours of an open cell are on it.
std::vector<CellIndex> Neighbours(CellIndex cell) {
  return {{cell.column + 1, cell.row}, {cell.column - 1, cell.row}, {cell.column, cell.row + 1}, {cell.column, cell.row - 1}};
}

// Spreads breadth-first from a cell and returns what it found, the first cell included. The marks
// belong to the caller and stay set, so several floods can share them and skip what an earlier one
// took.
std::vector<CellIndex> Flood(const LevelGrid& grid, CellIndex from, std::vector<bool>& seen, bool roomsOnly) {
  std::vector<CellIndex> found{from};
  std::deque<CellIndex> frontier{from};
  // Cells are marked when queued rather than when taken out, or one with two marked neighbours
  // could be queued twice.
  seen[Slot(grid, from)] = true;
  while (!frontier.empty()) {
    const CellIndex cell = frontier.front();
    frontier.pop_front();
    for (const CellIndex next : Neighbours(cell)) {
      // Within a room only room cells count, so the flood stops at doors. Otherwise any open cell
      // can be walked through.
      const bool passable = roomsOnly ? grid.At(next) == Cell::Room : grid.IsOpen(next);
      if (!passable || seen[Slot(grid, next)]) continue;
      seen[Slot(grid, next)] = true;
      found.push_back(next);
      frontier.push_back(next);
    }
  }
  return found;
}

MapFacts FactsOf(const Level& level) {
  const LevelGrid& grid = level.grid;
  MapFacts facts;
  facts.reached.assign(grid.cells.size(), false);
  // The loader has already refused a start off the map or inside a wall, so there is a cell under
  // it to read.
  Flood(grid, *grid.CellUnder(level.start.position), facts.reached, false);
  std::vector<bool> inRoom(grid.cells.size(), false);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      const CellIndex cell{column, row};
      if (!grid.IsOpen(cell)) continue;
      ++facts.openCells;
      // The first cell met of a room floods all of it into the shared marks, so its other cells do
      // not start the same room again.
      if (grid.At(cell) == Cell::Room && !inRoom[Slot(grid, cell)]) facts.rooms.push_back(Flood(grid, cell, inRoom, true));
      const std::vector<CellIndex> around = Neighbours(cell);
      const auto ways = std::count_if(around.begin(), around.end(), [&](CellIndex next) { return grid.IsOpen(next); });
      // A corridor cell with one open neighbour can only be left the way it was entered.
      if (grid.At(cell) == Cell::Corridor && ways == 1) ++facts.deadEnds;
    }
  return facts;
}

bool Reached(const Level& level, const MapFacts& facts, const murk::Placement& placement) {
  const auto cell = level.grid.CellUnder(placement.position);
  // The order matters: the slot may only be computed once the position is known to be over a cell.
  return cell && level.grid.IsOpen(*cell) && facts.reached[Slot(level.grid, *cell)];
}

// Ignores height, so things at different heights over the same spot are at distance zero.
float FloorDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A level that does not load marks the test failed with the loader's message and gives nothing, so
// callers must check before reading it.
std::optional<Level> LoadCommitted(const std::string& name) {
  murk::LevelResult result = murk::LoadLevelFile(std::string(MURK_SOURCE_DIR) + "/levels/" + name);
  if (auto* level = std::get_if<Level>(&result)) return std::move(*level);
  ADD_FAILURE() << name << ": " << std::get<LevelError>(result).Describe();
  return std::nullopt;
}

void ExpectEverythingReachable(const Level& level, const MapFacts& facts) {
  const auto reachedCells = std::count(facts.reached.begin(), facts.reached.end(), true);
  // The flood enters open cells only, so equal counts mean that none was left out.
  EXPECT_EQ(reachedCells, facts.openCells) << "every open cell, so every room, is reachable from the start";
  for (const murk::Placement& spawn : level.creatureSpawns) EXPECT_TRUE(Reached(level, facts, spawn));
  for (const murk::ExitPlace& exit : level.exits) {
    EXPECT_TRUE(Reached(level, facts, exit.placement)) << "exit " << exit.number;
    for (const murk::Placement& guide : exit.guides) EXPECT_TRUE(Reached(level, facts, guide)) << "exit " << exit.number;
  }
}

TEST(CommittedLevels, MainMazeIsBigWindingAndFullyReachable) {
  const std::optional<Level> loaded = LoadCommitted("main.level");
  ASSERT_TRUE(loaded.has_value());
  const Level& level = *loaded;
  const MapFacts facts = FactsOf(level);
  ExpectEverythingReachable(level, facts);

  EXPECT_GE(level.grid.cellSize, 2) << "one-cell corridors are at least 2 m wide";
  EXPECT_NEAR(level.ceilingHeight - level.floorHeight, 3, 0.5);
  EXPECT_GE(facts.rooms.size(), 40u);
  // A set keeps each size once, so its length is the number of different room sizes.
  std::set<std::size_t> roomSizes;
  for (const auto& room : facts.rooms) roomSizes.insert(room.size());
  EXPECT_GE(roomSizes.size(), 6u) << "rooms of many sizes";
  EXPECT_GE(facts.deadEnds, 10);
  EXPECT_GE(level.creatureSpawns.size(), 12u);

  for (const auto& room : facts.rooms) {
    // A room is lit when a light hangs over one of its own cells. A light in the corridor outside
    // does not count, however far it shines.
    const bool lit = std::any_of(level.lights.begin(), level.lights.end(), [&](const murk::Light& light) {
      const auto cell = level.grid.CellUnder(light.position);
      return cell && std::find(room.begin(), room.end(), *cell) != room.end();
    });
    EXPECT_TRUE(lit) << "room at cell " << room[0].column << "," << room[0].row << " has a light";
  }
  // On average a box must stand for more than four wall cells.
  EXPECT_LT(level.walls.size() * 4, WallCells(level.grid)) << "merged walls are far fewer than wall cells";
  ExpectWallsCoverExactlyTheWallCells(level.grid, level.walls);
}

TEST(CommittedLevels, MainExitsAreManyAndFarApart) {
  const std::optional<Level> loaded = LoadCommitted("main.level");
  ASSERT_TRUE(loaded.has_value());
  const Level& level = *loaded;
  ASSERT_GE(level.exits.size(), 10u);
  // Holds each pair of exits once: ten exits give 45 distances. Once sorted, the middle one is the
  // median and the first belongs to the closest pair.
  std::vector<float> apart;
  for (std::size_t a = 0; a < level.exits.size(); ++a)
    for (std::size_t b = a + 1; b < level.exits.size(); ++b)
      apart.push_back(FloorDistance(level.exits[a].placement.position, level.exits[b].placement.position));
  std::sort(apart.begin(), apart.end());
  EXPECT_GT(apart[apart.size() / 2], 30) << "median distance between exits";
  EXPECT_GT(apart.front(), 10) << "no two exits side by side";
  for (const murk::ExitPlace& exit : level.exits)
    EXPECT_GT(FloorDistance(exit.placement.position, level.start.position), 30) << "exit " << exit.number;
}

// A guide kills on touch, so it stands in a room, clear of every doorway and corridor.
void ExpectGuidesAroundEachExitOutOfTheWay(const Level& level) {
  // Doors are read as corridor cells too, so this list covers both. It is gathered once, as it is
  // the same for all guides.
  std::vector<glm::vec3> corridorCentres;
  for (int row = 0; row < level.grid.rows; ++row)
    for (int column = 0; column < level.grid.columns; ++column)
      if (level.grid.At({column, row}) == Cell::Corridor) corridorCentres.push_back(level.grid.CentreOf({column, row}, 0));

  for (const murk::ExitPlace& exit : level.exits) {
    EXPECT_GE(exit.guides.size(), 2u) << "exit " << exit.number;
    EXPECT_LE(exit.guides.size(), 4u) << "exit " << exit.number;
    for (const murk::Placement& guide : exit.guides) {
      // Reading the cell without a check relies on the loader having refused a guide that is off
      // the map.
      EXPECT_EQ(level.grid.At(*level.grid.CellUnder(guide.position)), Cell::Room) << "exit " << exit.number;
      // The distance is taken to the middle of the cell. With cells of 2 m its edge is 1 m nearer,
      // which leaves 1.5 m between the guide and the way through.
      for (const glm::vec3& corridor : corridorCentres)
        ASSERT_GE(FloorDistance(guide.position, corridor), 2.5f) << "a guide of exit " << exit.number << " blocks a way";
      EXPECT_LT(FloorDistance(guide.position, exit.placement.position), 40) << "guides stand near their exit";
      // Keeps a run from beginning within reach of a guide.
      EXPECT_GT(FloorDistance(guide.position, level.start.position), 3);
    }
  }
}

TEST(CommittedLevels, MainGuidesStandAroundEachExitOutOfTheWay) {
  const std::optional<Level> loaded = LoadCommitted("main.level");
  ASSERT_TRUE(loaded.has_value());
  ExpectGuidesAroundEachExitOutOfTheWay(*loaded);
}

// The deaf mode's run keeps one guide list for each of ten exit places.
TEST(CommittedLevels, DeafMazeHasTenExitPlacesWithTheirGuides) {
  const std::optional<Level> loaded = LoadCommitted("deaf.level");
  ASSERT_TRUE(loaded.has_value());
  const Level& level = *loaded;
  ExpectEverythingReachable(level, FactsOf(level));
  ExpectWallsCoverExactlyTheWallCells(level.grid, level.walls);
  // Exactly ten, where the main maze may have more.
  ASSERT_EQ(level.exits.size(), 10u);
  ExpectGuidesAroundEachExitOutOfTheWay(level);
  for (const murk::ExitPlace& exit : level.exits) {
    EXPECT_GT(FloorDistance(exit.placement.position, level.start.position), 30) << "exit " << exit.number;
    for (const murk::ExitPlace& other : level.exits) {
      // An exit's own guides may stand close to it; this check is about those of the others, whose
      // touch would end a run at an exit they do not belong to.
      if (other.number == exit.number) continue;
      for (const murk::Placement& guide : other.guides)
        EXPECT_GT(FloorDistance(guide.position, exit.placement.position), 2.5f)
            << "a guide of exit " << other.number << " stands at exit " << exit.number;
    }
  }
  EXPECT_GE(level.creatureSpawns.size(), 12u);
}

TEST(CommittedLevels, TutorialIsSmallWithOneExit) {
  const std::optional<Level> loaded = LoadCommitted("tutorial.level");
  ASSERT_TRUE(loaded.has_value());
  const Level& level = *loaded;
  // The facts are kept here because the number of rooms is checked as well as whether they can be
  // reached.
  const MapFacts facts = FactsOf(level);
  ExpectEverythingReachable(level, facts);
  EXPECT_EQ(level.exits.size(), 1u);
  EXPECT_GE(level.creatureSpawns.size(), 1u);
  EXPECT_LE(level.creatureSpawns.size(), 2u);
  EXPECT_GE(facts.rooms.size(), 3u);
  EXPECT_LE(facts.rooms.size(), 6u);
  ExpectWallsCoverExactlyTheWallCells(level.grid, level.walls);
}

}  // namespace
