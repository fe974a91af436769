#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

// 32 numbered layers; a mask has bit n set for layer n. Layer 0 is the default.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

struct RayHit {
  SceneObject* object = nullptr;  // null for the level's static geometry
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

}  // namespace engine
