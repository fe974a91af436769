/*
 * Drives the player's body through the main maze in a running game and checks where the physics
 * lets it go. One test plans a route over the level's grid, then turns the body toward each
 * waypoint and steps frames while the forward axis is held. The other puts the body beside a
 * straight wall, walks it in at an angle and measures how far it slid. Both look up the body's
 * position in a separately loaded copy of the level.
 */
#include <deque>
#include <map>

#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "engine/core/Log.h"
#include "scenes/SceneAssets.h"
#include "support/MainRun.h"

namespace {

using murk::CellIndex;
using murk::testing::MainRun;

constexpr float kBodyRadius = 0.4f;

struct Walk {
  murk::Level level = murk::LoadLevelOrFallback({MURK_SOURCE_DIR}, "main", engine::Log());
  // Free mode: no countdown and no creature to cut the walk short.
  MainRun run{{"prefs set Difficulty 5 int", "prefs set Intro 1 int"}};

  murk::FirstPersonController& body() { return *run.player().thisController; }
  glm::vec3 position() { return run.player().object().position(); }
  void Head(float heading) { body().Face(heading, 0.0f); }
  // Degrees from -z, growing toward +x: a target straight along +x gives atan2(1, 0), which is 90.
  // Height plays no part.
  float HeadingTo(glm::vec3 target) {
    const glm::vec3 to = target - position();
    return glm::degrees(std::atan2(to.x, -to.z));
  }
};

// Cells from `from` to the open cell farthest from it by walking, over open neighbours.
std::vector<CellIndex> PathToFarthestCell(const murk::LevelGrid& grid, CellIndex from) {
  // Serves as the visited set as well as the way back. The start is its own predecessor, so the
  // walk back has to stop on reaching it.
  std::map<std::pair<int, int>, CellIndex> cameFrom;
  std::deque<CellIndex> frontier{from};
  cameFrom[{from.column, from.row}] = from;
  CellIndex last = from;
  while (!frontier.empty()) {
    // Cells leave the queue in order of distance, so the one taken last is a farthest one.
    last = frontier.front();
    frontier.pop_front();
    for (const CellIndex step : {CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1}, CellIndex{0, -1}}) {
      const CellIndex next{last.column + step.column, last.row + step.row};
      if (!grid.IsOpen(next) || cameFrom.count({next.column, next.row})) continue;
      cameFrom[{next.column, next.row}] = last;
      frontier.push_back(next);
    }
  }
  std::vector<CellIndex> path{last};
  while (!(path.back() == from)) path.push_back(cameFrom[{path.back().column, path.back().row}]);
  return {path.rbegin(), path.rend()};
}

TEST(MazeWalkTest, WalksToTheFarthestRoomInsideTheMazeAndOnTheFloor) {
  Walk walk;
  const murk::LevelGrid& grid = walk.level.grid;
  walk.run.Frames(1);
  const float floorY = walk.position().y;
  const auto path = PathToFarthestCell(grid, *grid.CellUnder(walk.position()));
  ASSERT_GT(path.size(), 30u) << "a far room";
  walk.run.harness.Run("axis Vertical 1");
  // The first cell of the path is the one the body already stands in.
  std::size_t next = 1;
  // Ten minutes at 60 frames a second, a limit that ends the loop if the body gets stuck.
  const int maxFrames = 60 * 600;
  int frame = 0;
  for (; frame < maxFrames && next < path.size(); ++frame) {
    const glm::vec3 waypoint = grid.CentreOf(path[next], floorY);
    // Within 0.6 m the next waypoint is taken without stepping a frame, though the loop still
    // counts one.
    if (glm::distance(walk.position(), waypoint) < 0.6f) {
      ++next;
      continue;
    }
    walk.Head(walk.HeadingTo(waypoint));
    walk.run.Frames(1);
    const glm::vec3 at = walk.position();
    ASSERT_NEAR(at.y, floorY, 0.05f) << "frame " << frame << ": off the floor";
    const auto cell = grid.CellUnder(at);
    ASSERT_TRUE(cell && grid.IsOpen(*cell)) << "frame " << frame << ": left the maze at " << at.x << ", " << at.z;
  }
  EXPECT_EQ(next, path.size()) << "reached the far room in " << frame / 60 << " s of walking";
}

TEST(MazeWalkTest, SlidesAlongAWallWalkedIntoAtAnAngle) {
  Walk walk;
  const murk::LevelGrid& grid = walk.level.grid;
  walk.run.Frames(1);
  // An open cell with a straight wall on its north side that runs on for three cells to the east.
  std::optional<CellIndex> start;
  for (int row = 1; row < grid.rows && !start; ++row)
    for (int column = 0; column + 3 < grid.columns && !start; ++column) {
      // Four open cells side by side, each with a wall to the north, leave room to slide without
      // meeting a corner.
      bool straight = true;
      for (int i = 0; i < 4; ++i)
        straight &= grid.IsOpen({column + i, row}) && !grid.IsOpen({column + i, row - 1});
      if (straight) start = CellIndex{column, row};
    }
  ASSERT_TRUE(start);
  const float floorY = walk.position().y;
  // Row r begins at z = r times the cell size, which is where the wall to its north ends.
  const float wallFace = static_cast<float>(start->row) * grid.cellSize;
  // Starts 0.6 m from the wall, so a body of radius 0.4 has 0.2 m to go before it touches. Heading
  // 45 pushes equally into the wall and along it.
  walk.run.harness.RunLine("teleport " + std::to_string(grid.CentreOf(*start, 0).x) + " " + std::to_string(floorY) +
                           " " + std::to_string(wallFace + 0.6f) + " 45 0");
  walk.run.harness.Run({"axis Vertical 1", "run 1.5", "axis Vertical 0", "frames 1"});
  const glm::vec3 at = walk.position();
  // The centre can come no nearer than the body's radius, less 2 cm for contact tolerance.
  EXPECT_GE(at.z, wallFace + kBodyRadius - 0.02f) << "not into the wall";
  EXPECT_GT(at.x - grid.CentreOf(*start, 0).x, 0.8f) << "along it";
}

}  // namespace
