#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/Scenery.h"

namespace engine {

inline constexpr int kBakedLights = 8;  // the most lights one scenery vertex keeps a weight for

// A scenery corner with its light baked in, packed small: a static world is lit once, at load, so
// drawing a pixel of it costs a texture read, the interpolated light and the fog.
struct LitVertex {
  glm::vec3 position{0};
  glm::vec2 uv{0};
  std::int8_t normal[4]{};        // -127..127 for -1..1; spill lights are still reckoned per frame
  std::uint8_t colour[4]{};       // the mesh's shade and, in alpha, its own glow
  std::uint16_t weights[kBakedLights]{};  // 0..65535 for 0..1: the share of each chunk light reaching here
};

// Triangles of scenery in the world.
struct LitMesh {
  std::vector<LitVertex> vertices;
  std::vector<std::uint32_t> indices;
  bool empty() const { return indices.empty(); }
};

// How much of a point light at `light` (reaching `range` metres) falls on a surface at `point`
// facing `normal`: 0..1, the light's colour times this is what it adds.
float LightWeight(glm::vec3 point, glm::vec3 normal, glm::vec3 light, float range);

// How finely a quad is cut, in metres: its sides that run level (along the ground) and those that
// rise. Ceiling lights change fastest up a wall, far less along it or across the floor.
struct BakeSteps {
  float level = 0.5f;
  float rising = 0.5f;
};

// `mesh` with each quad cut into a grid no coarser than `steps`, so light interpolated between
// corners follows the lights' falloff, and each corner weighed for `lights` in order (the first
// kBakedLights). Triangles that are not quads are kept as they are.
LitMesh BakeLitMesh(const MeshData& mesh, const std::vector<const SceneryLight*>& lights, BakeSteps steps);

}  // namespace engine
