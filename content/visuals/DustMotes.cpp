#include "content/visuals/DustMotes.h"

#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace murk {

engine::MeshData DustMotes() {
  constexpr int kMotes = 240;
  constexpr glm::vec3 kHalfExtent{1.5f, 0.75f, 1.5f};
  std::mt19937 random(7);  // the same scatter every time
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> size(0.002f, 0.005f);
  // Nothing right at the eye: a speck there would fill the view as a block.
  constexpr float kClearAroundEye = 0.7f;
  engine::MeshData mesh;
  engine::MeshBuilder builder(mesh);
  for (int placed = 0; placed < kMotes;) {
    const glm::vec3 at = glm::vec3(unit(random), unit(random), unit(random)) * kHalfExtent;
    if (glm::length(at) < kClearAroundEye) continue;
    ++placed;
    const glm::mat4 placement = glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(size(random)));
    builder.Box(placement, glm::vec4(1, 1, 1, 1));
  }
  return mesh;
}

}  // namespace murk
