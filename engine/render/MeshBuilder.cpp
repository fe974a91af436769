/*
 * Appends quads, boxes, spheres and tubes to the mesh the builder refers to. Shapes push vertices
 * through Add, which returns the new index, and join them through Triangle; Box goes by way of
 * Quad. What the mesh already holds is left alone, so a shape counts its indices from the vertex
 * total at its start, and shapes can follow one another in one mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

glm::vec3 Place(const glm::mat4& placement, glm::vec3 point) { return glm::vec3(placement * glm::vec4(point, 1)); }

glm::vec3 PlaceNormal(const glm::mat4& placement, glm::vec3 normal) {
  // Normals need the inverse transpose to stay square to the surface under uneven scale; the
  // placement must be invertible for that, so no axis may be scaled to 0.
  const glm::vec3 turned = glm::transpose(glm::inverse(glm::mat3(placement))) * normal;
  const float length = glm::length(turned);
  return length > 0 ? turned / length : glm::vec3(0, 1, 0);
}

// Any unit vector square to `axis`.
glm::vec3 Across(glm::vec3 axis) {
  // Crossing the axis with a nearly parallel helper would give almost no length to normalise, so
  // steep axes use X instead of Y.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(axis, helper));
}

}  // namespace

std::uint32_t MeshBuilder::Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 colour) {
  mesh_.vertices.push_back({position, normal, uv, colour});
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour, glm::vec2 uvMin,
                       glm::vec2 uvMax) {
  // The first three corners set the normal for all four, so they must not lie on one line.
  const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const std::uint32_t first = Add(a, normal, uvMin, colour);
  Add(b, normal, {uvMax.x, uvMin.y}, colour);
  Add(c, normal, uvMax, colour);
  Add(d, normal, {uvMin.x, uvMax.y}, colour);
  // BakeLitMesh knows a quad by this index pattern (0, 1, 2, 0, 2, 3 from the first corner);
  // another order would leave faces uncut there.
  Triangle(first, first + 1, first + 2);
  Triangle(first, first + 2, first + 3);
}

void MeshBuilder::Box(const glm::mat4& placement, glm::vec4 colour) {
  // Each face: its normal and two in-face axes whose cross product is the normal.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& normal : normals) {
    // For the top and bottom faces the cross product with Y would be zero, so u is X times the
    // normal's sign. With normal +Y, u is +X and v is -Z, and u cross v is +Y again.
    const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) * normal.y : glm::cross(glm::vec3(0, 1, 0), normal);
    const glm::vec3 v = glm::cross(normal, u);
    Quad(Place(placement, normal - u - v), Place(placement, normal + u - v), Place(placement, normal + u + v),
         Place(placement, normal - u + v), colour);
  }
}

// Both counts are divided by, so they must be at least 1. The defaults give 9 * 13 = 117 vertices
// and 192 triangles.
void MeshBuilder::Sphere(const glm::mat4& placement, glm::vec4 colour, int rings, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    // The last column repeats the first one's positions with u = 1 instead of 0; sharing them
    // would run the texture backwards across the last segment.
    for (int segment = 0; segment <= segments; ++segment) {
      const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
      const glm::vec3 unit(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      Add(Place(placement, unit), PlaceNormal(placement, unit),
          {static_cast<float>(segment) / static_cast<float>(segments), static_cast<float>(ring) / static_cast<float>(rings)},
          colour);
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      const std::uint32_t here = first + ring * stride + segment;
      // Both triangles run counter-clockwise seen from outside. Beside a pole, one of the two
      // shrinks to practically nothing.
      Triangle(here, here + 1, here + stride);
      Triangle(here + 1, here + stride + 1, here + stride);
    }
}

void MeshBuilder::Tube(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius, glm::vec4 colour, int segments) {
  const glm::vec3 axis = to - from;
  const float length = glm::length(axis);
  // Without a length there is no direction to build the ring on, so nothing is added.
  if (length <= 0) return;
  const glm::vec3 along = axis / length;
  const glm::vec3 side = Across(along);
  // side, other and along are square to each other, and turning from side to other is
  // counter-clockwise seen from the `to` end; the triangles' order rests on this.
  const glm::vec3 other = glm::cross(along, side);
  // Tilts the normals of a tapering tube towards its thin end: radii 1 to 0 over length 1 give a
  // slope of 1, a lean of 45 degrees.
  const float slope = (fromRadius - toRadius) / length;
  const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int segment = 0; segment <= segments; ++segment) {
    const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    const glm::vec3 out = std::cos(around) * side + std::sin(around) * other;
    const glm::vec3 normal = glm::normalize(out + slope * along);
    const float u = static_cast<float>(segment) / static_cast<float>(segments);
    Add(from + out * fromRadius, normal, {u, 0}, colour);
    Add(to + out * toRadius, normal, {u, 1}, colour);
  }
  for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
    // Vertices lie in pairs, the `from` end at even offsets and the `to` end at odd ones, so the
    // next segment starts two further on.
    const std::uint32_t here = first + segment * 2;
    Triangle(here, here + 2, here + 1);
    Triangle(here + 1, here + 2, here + 3);
  }
  // Caps: fans around each end's centre.
  for (int end = 0; end < 2; ++end) {
    const glm::vec3 centre = end == 0 ? from : to;
    const glm::vec3 normal = end == 0 ? -along : along;
    // Caps get vertices of their own, because their normals point along the axis while the wall's
    // point outward.
    const std::uint32_t middle = Add(centre, normal, {0.5f, 0.5f}, colour);
    const float radius = end == 0 ? fromRadius : toRadius;
    const auto rim = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int segment = 0; segment <= segments; ++segment) {
      const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
      Add(centre + (std::cos(around) * side + std::sin(around) * other) * radius, normal, {0.5f, 0.5f}, colour);
    }
    // The `from` cap is seen from the opposite side, so its fan runs the other way round to face
    // outward.
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment)
      end == 0 ? Triangle(middle, rim + segment + 1, rim + segment) : Triangle(middle, rim + segment, rim + segment + 1);
  }
}

}  // namespace engine
