#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// A light a drawn body casts around itself while it is drawn (a glowing doorway, say).
struct LightSpill {
  glm::vec3 offset{0};  // in the body's own space
  glm::vec3 colour{1};
  float intensity = 1;
  float range = 6;
};

// How a surface looks: its texture, a tint, how much it lights itself, and a sheen.
struct Material {
  std::string texture;  // empty: plain white
  glm::vec3 tint{1};
  float glow = 0;          // added to every vertex's own glow: 0 lit by the lights only, 1 self-lit
  float glowStrength = 1;  // brightness of the self-lit share
  float sheen = 0;         // strength of the light's highlight
  // Fog thins by this factor on the surface: above 0, it shows through the dark from further away.
  float fogPierce = 0;
  std::optional<LightSpill> spill;
};

}  // namespace engine
