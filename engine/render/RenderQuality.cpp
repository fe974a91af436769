#include "engine/render/RenderQuality.h"

#include <algorithm>

namespace engine {

RenderQuality RenderQualityFor(int level) {
  static constexpr RenderQuality kLevels[kRenderQualityLevels] = {
      {.resolutionScale = 0.6f, .multisamples = 0, .effectDetail = 0, .lightsPerDraw = 4},
      {.resolutionScale = 0.8f, .multisamples = 0, .effectDetail = 1, .lightsPerDraw = 6},
      {.resolutionScale = 1.0f, .multisamples = 4, .effectDetail = 2, .lightsPerDraw = 8},
  };
  return kLevels[std::clamp(level, 0, kRenderQualityLevels - 1)];
}

}  // namespace engine
