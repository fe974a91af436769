#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

// Without a graphics card (a software rasteriser) the cost of a frame follows the count of pixels
// shaded, so the lower levels draw the world at fewer pixels, which the screen pass then spreads
// over the window under the full-size grain; the top level draws every pixel with anti-aliasing.
RenderQuality RenderQualityFor(int level) {
  static constexpr RenderQuality kLevels[kRenderQualityLevels] = {
      {.resolutionScale = 0.3f, .multisamples = 0, .effectDetail = 0, .lightsPerDraw = 2},
      {.resolutionScale = 1.0f, .multisamples = 0, .effectDetail = 1, .lightsPerDraw = 4},
      {.resolutionScale = 1.0f, .multisamples = 4, .effectDetail = 2, .lightsPerDraw = 8},
  };
  return kLevels[std::clamp(level, 0, kRenderQualityLevels - 1)];
}

int StartingRenderQuality(std::string_view rendererName) {
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast"})
    if (rendererName.find(software) != std::string_view::npos) return 1;
  return kRenderQualityLevels - 1;
}

}  // namespace engine
