#pragma once

namespace engine {

// What a graphics quality level sets. Levels are numbered from 0 (lowest).
struct RenderQuality {
  float resolutionScale = 1;  // of the window's pixels the world is drawn at
  int multisamples = 0;       // anti-aliasing samples per pixel; 0 for none
  int effectDetail = 2;       // 0 grain and rim only, 1 adds colour fringes, 2 adds the fine touches
  int lightsPerDraw = 8;      // the most lights one surface takes
};

inline constexpr int kRenderQualityLevels = 3;

// The settings of `level`, clamped to the levels there are.
RenderQuality RenderQualityFor(int level);

}  // namespace engine
