#include <gtest/gtest.h>

#include "content/visuals/ExitMeshes.h"

namespace {

// The sign's lettering is painted upright in the atlas, its rows running down the picture. On both
// faces of the sign, seen from in front of that face, the uvs must run left to right with the
// viewer's right and down the picture as the face goes down, or the word reads upside down or mirrored.
TEST(ExitMeshesTest, TheSignReadsUprightFromBothSides) {
  for (const auto& [name, mesh] : {std::pair{"doorway", murk::DoorwayExit()}, std::pair{"arch", murk::ArchExit()}}) {
    int faces = 0;
    for (std::size_t quad = 0; quad + 3 < mesh.vertices.size(); quad += 4) {
      const engine::Vertex& first = mesh.vertices[quad];
      const bool onSign = first.uv.x > 0.5f && first.uv.y < 0.5f && first.colour.a == 1;
      if (!onSign || std::abs(first.normal.z) < 0.99f) continue;
      ++faces;
      const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), first.normal);
      for (std::size_t a = quad; a < quad + 4; ++a)
        for (std::size_t b = quad; b < quad + 4; ++b) {
          const engine::Vertex& p = mesh.vertices[a];
          const engine::Vertex& q = mesh.vertices[b];
          if (glm::dot(q.position - p.position, right) > 0.01f) {
            EXPECT_GT(q.uv.x, p.uv.x) << name << ": mirrored";
          }
          if (q.position.y < p.position.y - 0.01f) {
            EXPECT_GT(q.uv.y, p.uv.y) << name << ": upside down";
          }
        }
    }
    EXPECT_EQ(faces, 2) << name << ": the sign's front and back";
  }
}

}  // namespace
