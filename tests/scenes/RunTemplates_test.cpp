#include <gtest/gtest.h>

#include "content/visuals/VisualContent.h"
#include "scenes/RunTemplates.h"

namespace {

// The highest point of a mesh's self-lit eye lights, in the template's space.
float EyeHeight(const engine::MeshData& mesh) {
  float highest = -10;
  for (const engine::Vertex& vertex : mesh.vertices)
    if (vertex.colour.a == 1) highest = std::max(highest, vertex.position.y);
  return highest;
}

// The two figures are told apart at a glance, head on: a tall one whose face looks down on the
// player's eyes (1.7 above the floor, 0.2 above a template's origin) and a hunched one whose face
// comes at the player from below the chin. Each figure's visible box holds its whole mesh, as the
// view check and the culling rely on.
TEST(RunTemplatesTest, TheTwoFiguresStandApartAndFitTheirBoxes) {
  murk::VisualContent content;
  const auto tall = content.Mesh("friend_tall");
  const auto hunched = content.Mesh("friend_hunched");
  ASSERT_TRUE(tall && hunched);
  constexpr float kPlayersEyes = 0.2f;
  const engine::Bounds tallBounds = engine::BoundsOf(*tall);
  const engine::Bounds hunchedBounds = engine::BoundsOf(*hunched);
  EXPECT_GE(tallBounds.max.y - tallBounds.min.y, 2.1f) << "taller than a door";
  EXPECT_LE(hunchedBounds.max.y - hunchedBounds.min.y, 1.4f) << "bent low";
  EXPECT_GT(EyeHeight(*tall), kPlayersEyes + 0.2f);
  EXPECT_LT(EyeHeight(*hunched), kPlayersEyes - 0.4f);
  EXPECT_GT(hunchedBounds.max.x - hunchedBounds.min.x, 1.4f * (tallBounds.max.x - tallBounds.min.x)) << "broad";

  for (const murk::CreatureFigure& figure : murk::kCreatures) {
    const engine::Bounds bounds = engine::BoundsOf(*content.Mesh(figure.mesh));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(bounds.min[axis], figure.centre[axis] - figure.halfExtents[axis]) << figure.mesh << " axis " << axis;
      EXPECT_LE(bounds.max[axis], figure.centre[axis] + figure.halfExtents[axis]) << figure.mesh << " axis " << axis;
      EXPECT_GT(bounds.min[axis], figure.centre[axis] - figure.halfExtents[axis] - 0.08f) << figure.mesh << ": a snug box";
      EXPECT_LT(bounds.max[axis], figure.centre[axis] + figure.halfExtents[axis] + 0.08f) << figure.mesh << ": a snug box";
    }
    EXPECT_TRUE(content.Picture(figure.face)) << figure.face;
  }
}

}  // namespace
