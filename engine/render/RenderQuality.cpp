#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

// Without a graphics card (a software rasteriser) the cost of a frame follows the count of pixels
// shaded and what each costs. The middle level draws every pixel straight to the screen, treated in
// the world's own shaders; the lowest draws the world at fewer pixels, which the screen pass then
// spreads over the window under the full-size grain; the top level adds anti-aliasing, the colour
// fringes and smoother texture filtering, for graphics cards. Its anti-aliasing is found in the
// finished picture by the screen pass, which reads it anyway for the fringes: multisampling would
// shade and resolve four samples a pixel, twice the frame's cost without a graphics card.
RenderQuality RenderQualityFor(int level) {
  static constexpr RenderQuality kLevels[kRenderQualityLevels] = {
      {.resolutionScale = 0.3f, .multisamples = 0, .effectDetail = 0, .lightsPerDraw = 2, .blendMipLevels = false},
      {.resolutionScale = 1.0f, .multisamples = 0, .effectDetail = 1, .lightsPerDraw = 4, .blendMipLevels = false},
      {.resolutionScale = 1.0f,
       .multisamples = 0,
       .effectDetail = 2,
       .lightsPerDraw = 8,
       .blendMipLevels = true,
       .smoothEdges = true},
  };
  return kLevels[std::clamp(level, 0, kRenderQualityLevels - 1)];
}

float LiftOf(float brightness) {
  return std::isfinite(brightness) ? std::clamp(brightness, kLowestBrightness, kHighestBrightness) - 1 : 0;
}

glm::vec3 Lifted(glm::vec3 colour, float brightness) {
  return glm::pow(glm::max(colour, glm::vec3(0)), glm::vec3(1 / (1 + LiftOf(brightness))));
}

int StartingRenderQuality(std::string_view rendererName) {
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (rendererName.find(software) != std::string_view::npos) return 1;
  return kRenderQualityLevels - 1;
}

}  // namespace engine
