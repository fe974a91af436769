#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One corner of a triangle. The colour multiplies the material's texture; its alpha is how much the
// surface lights itself (0 lit only by the lights, 1 self-lit), so one mesh can hold skin and glowing eyes.
struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::vec4 colour{1, 1, 1, 0};
};

// Triangles in an object's own space, ready for the renderer.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  bool empty() const { return indices.empty(); }
  void Append(const MeshData& other);
};

// The smallest box around every vertex; zero-sized at the origin when there is none.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
};
Bounds BoundsOf(const MeshData& mesh);

}  // namespace engine
