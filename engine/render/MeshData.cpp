/*
 * Joins meshes and measures the box around one.
 */
#include "engine/render/MeshData.h"

namespace engine {

void MeshData::Append(const MeshData& other) {
  // Taken before the insert: the other mesh's index 0 must point at its first vertex's new place.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

Bounds BoundsOf(const MeshData& mesh) {
  if (mesh.vertices.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Bounds bounds{mesh.vertices.front().position, mesh.vertices.front().position};
  for (const Vertex& vertex : mesh.vertices) {
    bounds.min = glm::min(bounds.min, vertex.position);
    bounds.max = glm::max(bounds.max, vertex.position);
  }
  return bounds;
}

}  // namespace engine
