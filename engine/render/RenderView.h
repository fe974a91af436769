#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Scene;

// One view of a world to draw: where from, through what lens, and where on the screen. The window
// draws its main camera's; a headset draws one for each eye.
struct RenderView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec3 eye{0};
  float farClip = 200;
  glm::ivec4 viewport{0};  // x, y, width, height in pixels of the frame drawn into
};

// The main camera's view of `scene` over `viewport`; none without a live camera.
std::optional<RenderView> MainCameraView(const Scene& scene, glm::ivec4 viewport);

}  // namespace engine
