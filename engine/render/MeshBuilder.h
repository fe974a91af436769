#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// Shapes added to a mesh, each placed by a matrix (scale, turn, move) and given one vertex colour.
// Generic building blocks; what is built from them is the game's content.
class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

  // A flat four-sided face, corners in turn counter-clockwise seen from the front; uv spans `uvMax`.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour, glm::vec2 uvMin = glm::vec2(0),
            glm::vec2 uvMax = glm::vec2(1));
  // The cube from -1 to 1, placed; each face's uv spans 0..1.
  void Box(const glm::mat4& placement, glm::vec4 colour);
  // The sphere of radius 1, placed (scaled into an ellipsoid, say).
  void Sphere(const glm::mat4& placement, glm::vec4 colour, int rings = 8, int segments = 12);
  // A round tube from `from` to `to`, its radius going from one end's to the other's, capped.
  void Tube(glm::vec3 from, glm::vec3 to, float fromRadius, float toRadius, glm::vec4 colour, int segments = 8);

 private:
  std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 colour);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  MeshData& mesh_;
};

}  // namespace engine
