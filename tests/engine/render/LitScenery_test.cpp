#include "engine/render/LitScenery.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::LitMesh;
using engine::SceneryLight;

// A floor quad of `width` x `depth` metres at height 0, facing up.
engine::MeshData Floor(float width, float depth) {
  engine::MeshData mesh;
  engine::MeshBuilder(mesh).Quad({0, 0, 0}, {0, 0, depth}, {width, 0, depth}, {width, 0, 0}, glm::vec4(1, 1, 1, 0));
  return mesh;
}

float Weight(const engine::LitVertex& vertex, int light) { return vertex.weights[light] / 65535.0f; }

TEST(LitSceneryTest, LightWeightFallsWithDistanceAndFacing) {
  const glm::vec3 up(0, 1, 0), light(0, 2, 0);
  const float below = engine::LightWeight({0, 0, 0}, up, light, 8);
  EXPECT_GT(below, 0.3f);
  EXPECT_LT(engine::LightWeight({3, 0, 0}, up, light, 8), below) << "further off";
  EXPECT_EQ(engine::LightWeight({9, 0, 0}, up, light, 8), 0) << "out of range";
  EXPECT_EQ(engine::LightWeight({0, 0, 0}, -up, light, 8), 0) << "facing away";
  EXPECT_GT(engine::LightWeight({0, 0, 0}, glm::vec3(1, 0, 0), light, 8), 0) << "side-on still catches a little";
}

// A light over the middle of a wide floor lights the middle, which its four corners alone would miss.
TEST(LitSceneryTest, AQuadIsCutFineEnoughToCatchALightBetweenItsCorners) {
  const SceneryLight light{.position = {2, 1, 3}, .range = 6};
  const LitMesh baked = engine::BakeLitMesh(Floor(4, 6), {&light}, {0.5f, 0.5f});
  ASSERT_EQ(baked.vertices.size(), 9u * 13u);
  EXPECT_EQ(baked.indices.size(), 8u * 12u * 6u);
  float corner = 1, brightest = 0;
  for (const engine::LitVertex& vertex : baked.vertices) {
    EXPECT_GE(vertex.position.x, 0);
    EXPECT_LE(vertex.position.x, 4);
    EXPECT_EQ(vertex.normal[1], 127) << "the floor faces up";
    brightest = std::max(brightest, Weight(vertex, 0));
    if ((vertex.position.x == 0 || vertex.position.x == 4) && (vertex.position.z == 0 || vertex.position.z == 6))
      corner = std::min(corner, Weight(vertex, 0));
  }
  EXPECT_NEAR(brightest, engine::LightWeight({2, 0, 3}, {0, 1, 0}, light.position, light.range), 1e-4f);
  EXPECT_GT(brightest, corner * 4);
  for (std::uint32_t index : baked.indices) ASSERT_LT(index, baked.vertices.size());
}

// A wall is cut at the rising step upward and at the level step along; a floor at the level step.
TEST(LitSceneryTest, SidesThatRiseAreCutFinerThanLevelOnes) {
  engine::MeshData wall;
  engine::MeshBuilder(wall).Quad({0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, glm::vec4(1));
  const engine::BakeSteps steps{.level = 1, .rising = 0.5f};
  EXPECT_EQ(engine::BakeLitMesh(wall, {}, steps).indices.size(), 2u * 6u * 6u);
  EXPECT_EQ(engine::BakeLitMesh(Floor(2, 3), {}, steps).indices.size(), 2u * 3u * 6u);
}

// Each corner keeps a share for each of the first lights, in the chunk's order; the rest are left out.
TEST(LitSceneryTest, WeightsFollowTheLightsInOrder) {
  std::vector<SceneryLight> lights(engine::kBakedLights + 2);
  for (std::size_t i = 0; i < lights.size(); ++i) lights[i] = {.position = {-0.6f * static_cast<float>(i), 1, 0}};
  std::vector<const SceneryLight*> order;
  for (const SceneryLight& light : lights) order.push_back(&light);
  const LitMesh baked = engine::BakeLitMesh(Floor(1, 1), order, {1, 1});
  ASSERT_EQ(baked.vertices.size(), 4u);
  for (int i = 1; i < engine::kBakedLights; ++i) EXPECT_LT(Weight(baked.vertices[0], i), Weight(baked.vertices[0], i - 1));
}

// Triangles that are not quads are kept whole; indices past the vertices are dropped, not read.
TEST(LitSceneryTest, OtherTrianglesAreKeptAndBadIndicesDropped) {
  engine::MeshData mesh;
  mesh.vertices.resize(3);
  mesh.indices = {0, 1, 2, 0, 1, 7};
  const LitMesh baked = engine::BakeLitMesh(mesh, {}, {});
  EXPECT_EQ(baked.indices.size(), 3u);
  for (std::uint32_t index : baked.indices) EXPECT_LT(index, baked.vertices.size());
}

}  // namespace
