#include "content/visuals/ExitMeshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace murk {
namespace {

using engine::MeshBuilder;
using engine::MeshData;

// The atlas's quarters.
constexpr glm::vec2 kWood{0, 0};
constexpr glm::vec2 kSign{0.5f, 0};
constexpr glm::vec2 kLight{0, 0.5f};
constexpr glm::vec2 kStone{0.5f, 0.5f};

constexpr glm::vec4 kSolid{1, 1, 1, 0};
constexpr glm::vec4 kLit{1, 1, 1, 1};
constexpr float kFloor = -0.9f;

glm::mat4 Block(glm::vec3 centre, glm::vec3 halfSize) { return glm::scale(glm::translate(glm::mat4(1), centre), halfSize); }

// Points the uvs of the vertices from `first` on into one quarter of the atlas.
void IntoQuarter(MeshData& mesh, std::size_t first, glm::vec2 corner) {
  for (std::size_t i = first; i < mesh.vertices.size(); ++i)
    mesh.vertices[i].uv = corner + glm::clamp(mesh.vertices[i].uv, 0.02f, 0.98f) * 0.5f;
}

void Part(MeshData& mesh, const glm::mat4& block, glm::vec2 quarter, glm::vec4 colour = kSolid) {
  const std::size_t first = mesh.vertices.size();
  MeshBuilder(mesh).Box(block, colour);
  IntoQuarter(mesh, first, quarter);
}

// The light filling the opening, seen from both sides.
void LitPane(MeshData& mesh, float halfWidth, float top) {
  const std::size_t first = mesh.vertices.size();
  MeshBuilder build(mesh);
  build.Quad({halfWidth, kFloor, -0.02f}, {-halfWidth, kFloor, -0.02f}, {-halfWidth, top, -0.02f}, {halfWidth, top, -0.02f}, kLit,
             {0, 1}, {1, 0});
  build.Quad({-halfWidth, kFloor, 0.02f}, {halfWidth, kFloor, 0.02f}, {halfWidth, top, 0.02f}, {-halfWidth, top, 0.02f}, kLit,
             {0, 1}, {1, 0});
  IntoQuarter(mesh, first, kLight);
}

// A box's faces take their uvs upwards, the atlas's rows run downwards: the lettering is turned over
// to stand upright.
void Sign(MeshData& mesh, float height) {
  const std::size_t first = mesh.vertices.size();
  MeshBuilder(mesh).Box(Block({0, height, 0}, {0.25f, 0.065f, 0.04f}), kLit);
  for (std::size_t i = first; i < mesh.vertices.size(); ++i) mesh.vertices[i].uv.y = 1 - mesh.vertices[i].uv.y;
  IntoQuarter(mesh, first, kSign);
}

}  // namespace

MeshData DoorwayExit() {
  MeshData mesh;
  for (float side : {-1.0f, 1.0f}) Part(mesh, Block({side * 0.62f, 0.1f, 0}, {0.06f, 1.0f, 0.12f}), kWood);
  Part(mesh, Block({0, 1.1f, 0}, {0.68f, 0.06f, 0.12f}), kWood);
  Part(mesh, Block({0, kFloor + 0.015f, 0}, {0.6f, 0.015f, 0.14f}), kWood);
  LitPane(mesh, 0.56f, 1.04f);
  Sign(mesh, 1.225f);
  return mesh;
}

MeshData ArchExit() {
  MeshData mesh;
  constexpr float kSpring = 0.45f;  // where the arch's curve begins
  constexpr float kRadius = 0.55f;
  for (float side : {-1.0f, 1.0f}) Part(mesh, Block({side * kRadius, (kFloor + kSpring) / 2, 0}, {0.1f, (kSpring - kFloor) / 2, 0.14f}), kStone);
  constexpr int kStones = 9;
  for (int stone = 0; stone < kStones; ++stone) {
    const float angle = glm::pi<float>() * (static_cast<float>(stone) + 0.5f) / kStones;
    const glm::vec3 centre(std::cos(angle) * kRadius, kSpring + std::sin(angle) * kRadius, 0);
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1), centre), angle, {0, 0, 1});
    Part(mesh, glm::scale(turned, {0.1f, 0.12f, 0.14f}), kStone);
  }
  // The opening: a pane up to the spring, then a fan under the curve, both sides.
  LitPane(mesh, kRadius - 0.1f, kSpring);
  MeshBuilder build(mesh);
  for (float face : {-0.02f, 0.02f}) {
    const std::size_t first = mesh.vertices.size();
    for (int slice = 0; slice < kStones; ++slice) {
      const float a = glm::pi<float>() * static_cast<float>(slice) / kStones;
      const float b = glm::pi<float>() * static_cast<float>(slice + 1) / kStones;
      const float r = kRadius - 0.1f;
      const glm::vec3 centre(0, kSpring, face);
      const glm::vec3 pa(std::cos(a) * r, kSpring + std::sin(a) * r, face);
      const glm::vec3 pb(std::cos(b) * r, kSpring + std::sin(b) * r, face);
      // Front faces turn to -Z, back faces to +Z; a degenerate quad makes a triangle.
      if (face < 0)
        build.Quad(centre, pb, pa, pa, kLit, {0.5f, 0.5f}, {0.5f, 0.5f});
      else
        build.Quad(centre, pa, pb, pb, kLit, {0.5f, 0.5f}, {0.5f, 0.5f});
    }
    IntoQuarter(mesh, first, kLight);
  }
  Sign(mesh, 1.225f);
  return mesh;
}

}  // namespace murk
