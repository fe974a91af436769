/*
 * Checks the heading a run starts with, first as a pure function on small text maps, then in a
 * loaded scene. The map tests turn text into a grid, take a cell's centre as the start and compare
 * yaws exactly. The scene test steps one frame, then casts a ray from the main camera to measure
 * the open space ahead.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "scenes/level/StartHeading.h"
#include "support/MainRun.h"

namespace {

// A map from rows of text: '#' a wall, anything else open.
murk::LevelGrid GridOf(std::initializer_list<const char*> rows) {
  // Cells are appended row by row, and the last row sets `columns`, so all rows must be equally
  // long.
  murk::LevelGrid grid;
  grid.rows = static_cast<int>(rows.size());
  for (const char* row : rows) {
    grid.columns = static_cast<int>(std::string(row).size());
    for (const char* cell = row; *cell; ++cell) grid.cells.push_back(*cell == '#' ? murk::Cell::Wall : murk::Cell::Room);
  }
  return grid;
}

TEST(StartHeadingTest, FacesTheLongestOpenRunAndKeepsItsOwnOnATie) {
  const murk::LevelGrid grid = GridOf({"#######",
                                       "#.#####",
                                       "#.#####",
                                       "#.....#",
                                       "#.#####",
                                       "#######"});
  const glm::vec3 corner = grid.CentreOf({1, 3}, 0);  // open 2 north, 4 east, 1 south
  struct Case {
    float ownYaw;
    float expected;
  };
  // East wins with 4 open cells whatever the level's yaw; 270 must come back as exactly -90.
  for (const Case& c : {Case{0, -90}, Case{180, -90}, Case{-90, -90}, Case{270, -90}})
    EXPECT_EQ(murk::HeadingIntoTheMaze(grid, {corner, c.ownYaw}), c.expected) << c.ownYaw;
  const glm::vec3 middle = grid.CentreOf({3, 3}, 0);  // open 2 west, 2 east
  EXPECT_EQ(murk::HeadingIntoTheMaze(grid, {middle, 90}), 90) << "a tie keeps the level's own";
  EXPECT_EQ(murk::HeadingIntoTheMaze(grid, {middle, 0}), 90) << "the first of the longest after its own";
  EXPECT_EQ(murk::HeadingIntoTheMaze(grid, {glm::vec3(-5, 0, -5), 45}), 45) << "off the map: as the level says";
}

TEST(StartHeadingTest, TheRunStartsLookingDownTheMazeNotAtANearWall) {
  murk::testing::MainRun run({"prefs set Difficulty 2 int"});
  run.Frames(1);
  const engine::SceneObject& eye = engine::MainCamera(run.scene())->object();
  const auto* physics = run.scene().findSystem<engine::PhysicsWorld>();
  const auto wall = physics->RayCast(eye.position(), eye.forward(), 100, engine::LayerBit(0));
  // Stops here on a miss, since the next line dereferences the hit.
  ASSERT_TRUE(wall);
  EXPECT_GT(wall->distance, 6) << "at least three cells of maze ahead";
}

}  // namespace
