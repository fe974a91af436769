/*
 * Builds scenery from the main level twice, once in place and once shifted by an offset, and
 * compares the two. BuildLevelScenery fills the lights and the wall map at once, while the chunks
 * wait for MakeChunks. Whatever has a place in the world must differ by exactly the offset, and
 * whatever is only an index or a cell count must not differ at all.
 */
#include "scenes/LevelVisuals.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Scenery.h"
#include "scenes/SceneAssets.h"

namespace {

// The chunks are made when first needed, once, and moved with the rest of the scenery.
TEST(LevelVisualsTest, ChunksAreMadeOnFirstNeedOnceAndMovedWithTheLevel) {
  const murk::Level level = murk::LoadLevelOrFallback({MURK_SOURCE_DIR}, "main", engine::Log());
  const glm::vec3 offset(10, 0.5f, -4);
  engine::Scenery still, moved;
  murk::BuildLevelScenery(still, level);
  murk::BuildLevelScenery(moved, level, offset);
  EXPECT_TRUE(moved.chunks.empty()) << "nothing made before it is drawn";
  ASSERT_EQ(moved.lights.size(), level.lights.size());
  EXPECT_EQ(moved.lights[0].position, still.lights[0].position + offset);

  still.MakeChunks();
  moved.MakeChunks();
  // The second call must change nothing: chunks added again would make the count differ from the
  // unmoved scenery, whose chunks are made once.
  moved.MakeChunks();
  ASSERT_FALSE(moved.chunks.empty());
  ASSERT_EQ(moved.chunks.size(), still.chunks.size()) << "made once";
  for (std::size_t i = 0; i < moved.chunks.size(); ++i) {
    const engine::SceneryChunk &a = still.chunks[i], &b = moved.chunks[i];
    EXPECT_EQ(b.bounds.min, a.bounds.min + offset);
    EXPECT_EQ(b.lights, a.lights) << "the same lights reach it";
    for (int index : b.lights) EXPECT_LT(static_cast<std::size_t>(index), moved.lights.size());
    ASSERT_FALSE(b.surfaces.empty());
    EXPECT_EQ(b.surfaces[0].mesh.vertices[0].position, a.surfaces[0].mesh.vertices[0].position + offset);
  }
}

// The map of the walls the renderer hides what they cover by lies where the moved walls stand.
TEST(LevelVisualsTest, TheMapOfWallsMovesWithTheLevel) {
  const murk::Level level = murk::LoadLevelOrFallback({MURK_SOURCE_DIR}, "main", engine::Log());
  const glm::vec3 offset(10, 0.5f, -4);
  engine::Scenery moved;
  murk::BuildLevelScenery(moved, level, offset);
  const engine::SightGrid& sight = moved.sight;
  ASSERT_EQ(sight.columns, level.grid.columns);
  ASSERT_EQ(sight.rows, level.grid.rows);
  EXPECT_EQ(sight.floor, level.floorHeight + offset.y);
  EXPECT_EQ(sight.ceiling, level.ceilingHeight + offset.y);
  int walls = 0;
  for (int row = 0; row < level.grid.rows; ++row)
    for (int column = 0; column < level.grid.columns; ++column) {
      const glm::vec3 centre = level.grid.CentreOf({column, row}, 0) + offset;
      // Going from world to cell must give back the cell started from. The centre of column 3 lies
      // 3.5 cells from the origin, which floors to 3; an origin left unmoved would land in another
      // column.
      const glm::ivec2 cell(glm::floor((glm::vec2(centre.x, centre.z) - sight.origin) / sight.cellSize));
      ASSERT_EQ(cell, glm::ivec2(column, row));
      EXPECT_EQ(sight.IsOpen(column, row), level.grid.IsOpen({column, row})) << column << ", " << row;
      walls += sight.IsOpen(column, row) ? 0 : 1;
    }
  // A map read as open everywhere would make the comparison above say little, so some cells must
  // be walls.
  EXPECT_GT(walls, 0);
}

}  // namespace
