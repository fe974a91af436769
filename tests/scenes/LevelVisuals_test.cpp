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

}  // namespace
