#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

// What a graphics quality level sets. Levels are numbered from 0 (lowest).
struct RenderQuality {
  float resolutionScale = 1;  // of the window's pixels the world is drawn at
  int multisamples = 0;       // anti-aliasing samples per pixel; 0 for none
  int effectDetail = 2;       // 0 grain and rim only, 1 adds the worn grade and scan lines, 2 adds colour fringes
  int lightsPerDraw = 8;      // the most lights one body takes (scenery has its lights baked in)
  bool blendMipLevels = true; // repeating textures blend two mip levels per pixel, else read the nearer
  bool smoothEdges = false;    // anti-aliasing in the screen pass: stair-stepped edges blended along their run
  float brightness = 1;       // the player's lift of the picture, 0.5 to 2 (1: as drawn), in the screen pass
};

// The brightness the screen pass takes: from half the lift's power to twice it (1: as drawn).
inline constexpr float kLowestBrightness = 0.5f;
inline constexpr float kHighestBrightness = 2;

// The screen pass's lift for `brightness` (kept within the two above), and the colour it makes of `colour`:
// c^(1 / (1 + lift)), so black stays black, white stays white and the shades between rise or sink.
// Drawing that bypasses the pass (the calibration's sample) takes the same curve from here.
float LiftOf(float brightness);
glm::vec3 Lifted(glm::vec3 colour, float brightness);

inline constexpr int kRenderQualityLevels = 3;

// The settings of `level`, clamped to the levels there are.
RenderQuality RenderQualityFor(int level);

// The level a window starts at, from its OpenGL renderer's name: the top one on a graphics card,
// the middle one on a software rasteriser, where the top one would stutter.
int StartingRenderQuality(std::string_view rendererName);

}  // namespace engine
