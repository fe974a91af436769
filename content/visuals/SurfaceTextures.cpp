/*
 * Paints the maze's surfaces, the creature's skin and the exit's atlas on the CPU, pixel by pixel.
 * Each builder at the end makes a picture and hands PaintEach a colour function, which works from
 * the pixel's place (0..1, y down), its whole-number position and, except for the light panel, a
 * Noise made from a fixed number. A colour starts as a base tone that later layers darken or mix
 * with another. No state is kept between calls.
 */
#include "content/visuals/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/Painting.h"
#include "engine/render/Noise.h"

namespace murk {
namespace {

using engine::HashUnit;
using engine::Noise;
using engine::TextureData;

// The edges may come in falling order, and many calls here rely on it: the result then falls from
// 1 to 0. Smoothstep(0.75, 0, y) is 1 at y = 0, 0.5 at y = 0.375 and 0 from y = 0.75 on. Equal
// edges would divide by zero.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

// Per-pixel speckle in -0.5..0.5, for fibres and grit.
float Grit(glm::ivec2 pixel, unsigned seed) {
  return HashUnit(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y), seed) - 0.5f;
}

glm::vec3 WallpaperPattern(glm::vec2 place, glm::ivec2 pixel) {
  // Stripes every eighth of the width, a faint diamond in each pale band.
  const float stripe = std::fmod(place.x * 8.0f, 1.0f);
  const bool darkBand = stripe > 0.62f;
  // Thin lines on both sides of the dark band, which fills 0.62 to 1 of each stripe. Where a line
  // lies inside the band both factors apply: 0.86 * 0.78 = 0.67.
  const bool edgeLine = std::abs(stripe - 0.62f) < 0.02f || stripe > 0.98f;
  glm::vec3 colour(0.80f, 0.72f, 0.44f);
  if (darkBand) colour *= 0.86f;
  if (edgeLine) colour *= 0.78f;
  // Measured from the middle of the pale band (0.31 is half of 0.62) and of one of ten rows. The
  // 2.6 narrows the diamond: it reaches 0.16 / 2.6 = 0.06 of a stripe sideways but 0.16 of a row
  // up and down.
  const glm::vec2 motif(std::fmod(place.x * 8.0f, 1.0f) - 0.31f, std::fmod(place.y * 10.0f, 1.0f) - 0.5f);
  if (!darkBand && std::abs(motif.x) * 2.6f + std::abs(motif.y) < 0.16f) colour *= glm::vec3(0.88f, 0.9f, 0.8f);
  return colour * (1 + Grit(pixel, 11) * 0.05f);
}

glm::vec3 Aged(glm::vec3 colour, glm::vec2 place, const Noise& noise) {
  // Large patches of discolouring, then stains run down from the top and grime rises from the floor.
  colour *= 0.86f + 0.2f * noise.Fractal(place * glm::vec2(4, 6), 4, 4);
  const float drip = noise.Fractal({place.x * 10, place.y * 1.5f}, 10, 3);
  const float stain = Smoothstep(0.58f, 0.7f, drip) * Smoothstep(0.75f, 0.0f, place.y);
  colour = Mix(colour, glm::vec3(0.5f, 0.4f, 0.22f), stain * 0.7f);
  // Two opposed steps multiplied leave a narrow band: 0 at a drip of 0.66, 1 at 0.7, 0 again at
  // 0.74. That is where the stain reaches full strength, so it gets a darker outline.
  const float ring = Smoothstep(0.66f, 0.7f, drip) * Smoothstep(0.74f, 0.7f, drip) * Smoothstep(0.75f, 0.0f, place.y);
  colour *= 1 - ring * 0.25f;
  const float grime = Smoothstep(0.7f, 1.0f, place.y) * (0.6f + 0.4f * noise.Fractal(place * glm::vec2(16, 8), 16, 3));
  return colour * (1 - grime * 0.45f);
}

glm::vec4 WallpaperAt(glm::vec2 place, glm::ivec2 pixel, const Noise& noise) {
  constexpr float kSkirting = 0.965f;  // the skirting board's top, about 10 cm above the floor
  // Returning here keeps the stains and grime off the board. Of the picture's 512 rows it takes
  // about the last 18, the lighter top edge about 3 of them.
  if (place.y > kSkirting) {
    const float grain = noise.Fractal({place.x * 3, place.y * 60}, 3, 3);
    glm::vec3 wood = glm::vec3(0.27f, 0.18f, 0.1f) * (0.8f + 0.4f * grain);
    if (place.y < kSkirting + 0.006f) wood *= 1.5f;
    return {wood, 1};
  }
  return {Aged(WallpaperPattern(place, pixel), place, noise), 1};
}

glm::vec4 CarpetAt(glm::vec2 place, glm::ivec2 pixel, const Noise& noise) {
  glm::vec3 colour(0.46f, 0.39f, 0.24f);
  colour *= 0.78f + 0.4f * noise.Fractal(place * 6.0f, 6, 4);
  // An office carpet's pattern: rows of small dark diamonds, sixteen to the cell's side (12.5 cm),
  // coarse enough to show from a few metres off; between them a woven loop, then fibres.
  const glm::vec2 motif = glm::abs(glm::fract(place * 16.0f) - 0.5f);
  // Each motif axis is 0 in the middle of its square and 0.5 at the sides, so their sum draws a
  // diamond: full up to 0.14, gone at 0.2.
  const float diamond = Smoothstep(0.2f, 0.14f, motif.x + motif.y);
  const float weave = std::sin((place.x + place.y) * 3.14159f * 64) * std::sin((place.x - place.y) * 3.14159f * 64);
  colour *= (1 - diamond * 0.3f) * (1 + weave * 0.08f + Grit(pixel, 23) * 0.22f);
  // Damp patches with darker rims.
  const float damp = noise.Fractal(place * 3.0f + 7.0f, 3, 3);
  // The rim peaks at a damp of 0.63, where the factor is about 0.80; at 0.66 the rim has ended and
  // it is 0.85; from 0.72 on it is 0.70.
  colour *= 1 - Smoothstep(0.6f, 0.72f, damp) * 0.3f - Smoothstep(0.6f, 0.63f, damp) * Smoothstep(0.66f, 0.63f, damp) * 0.15f;
  return {colour, 1};
}

glm::vec4 CeilingAt(glm::vec2 place, glm::ivec2 pixel, const Noise& noise) {
  constexpr float kTiles = 4;  // half-metre tiles, four to a cell
  const glm::vec2 inTile = glm::fract(place * kTiles);
  const glm::ivec2 tile = glm::ivec2(glm::floor(place * kTiles));
  const float edge = std::min(std::min(inTile.x, 1 - inTile.x), std::min(inTile.y, 1 - inTile.y));
  if (edge < 0.035f) return {glm::vec3(0.7f, 0.69f, 0.64f) * (edge < 0.015f ? 0.75f : 1.0f), 1};
  glm::vec3 colour(0.8f, 0.78f, 0.71f);
  colour *= 0.92f + 0.12f * noise.Fractal(place * 12.0f, 12, 3);
  if (HashUnit(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y), 31) < 0.07f) colour *= 0.7f;
  // Some tiles have taken water: a brown blot with a darker tide mark.
  if (HashUnit(static_cast<unsigned>(tile.x), static_cast<unsigned>(tile.y), 37) < 0.3f) {
    // Noise added to the distance makes the outline ragged. The brown is full below 0.3 and gone
    // at 0.5, just where the tide mark peaks.
    const float blot = glm::length(inTile - glm::vec2(0.45f, 0.55f)) + 0.25f * noise.Fractal(place * 20.0f, 20, 2);
    colour = Mix(colour, glm::vec3(0.6f, 0.5f, 0.32f), Smoothstep(0.5f, 0.3f, blot) * 0.6f);
    colour *= 1 - Smoothstep(0.46f, 0.5f, blot) * Smoothstep(0.54f, 0.5f, blot) * 0.3f;
  }
  return {colour, 1};
}

glm::vec4 LightPanelAt(glm::vec2 place, glm::ivec2 pixel) {
  // The picture is twice as wide as high, so x counts double to keep the frame evenly thick: 0.04
  // of 128 and 0.08 of 64 are both about 5 pixels.
  const float edge = std::min(std::min(place.x, 1 - place.x) * 2, std::min(place.y, 1 - place.y));
  if (edge < 0.08f) return {glm::vec3(0.55f, 0.55f, 0.52f), 1};
  // A prismatic diffuser: a fine grid, brightest along the tubes behind it.
  const bool grid = pixel.x % 6 == 0 || pixel.y % 6 == 0;
  const float tubes = 0.85f + 0.15f * std::cos((place.y - 0.5f) * 3.14159f * 4);
  return {glm::vec3(1.0f, 0.98f, 0.9f) * tubes * (grid ? 0.86f : 1.0f), 1};
}

glm::vec4 SkinAt(glm::vec2 place, glm::ivec2 pixel, const Noise& noise) {
  glm::vec3 colour(0.86f, 0.85f, 0.84f);
  colour *= 0.76f + 0.3f * noise.Fractal(place * 5.0f, 5, 4);
  // Veins: the thin lines where the noise crosses its middle.
  const float vein = std::abs(noise.Fractal(place * 7.0f + 3.0f, 7, 3) - 0.5f);
  colour = Mix(colour, glm::vec3(0.45f, 0.5f, 0.6f), Smoothstep(0.025f, 0.0f, vein) * 0.6f);
  return {colour * (1 + Grit(pixel, 41) * 0.06f), 1};
}

// The quarters must stay where the exit's meshes point their uvs; moving one here means moving its
// corner there too. Inside each quarter local runs 0..1 again.
glm::vec4 ExitAt(glm::vec2 place, glm::ivec2 pixel, const Noise& noise) {
  const glm::vec2 local = glm::fract(place * 2.0f);
  if (place.y < 0.5f && place.x < 0.5f) {
    const float grain = noise.Fractal({local.x * 4, local.y * 40}, 4, 3);
    return {glm::vec3(0.3f, 0.2f, 0.12f) * (0.7f + 0.5f * grain), 1};
  }
  if (place.y < 0.5f) {
    const float edge = std::min(std::min(local.x, 1 - local.x), std::min(local.y, 1 - local.y));
    return {edge < 0.06f ? glm::vec3(0.85f, 0.95f, 0.88f) : glm::vec3(0.04f, 0.55f, 0.22f), 1};
  }
  if (place.x < 0.5f) {
    const float fade = Smoothstep(0.75f, 0.0f, glm::length(local - 0.5f));
    return {Mix(glm::vec3(0.55f, 0.8f, 0.62f), glm::vec3(1.0f, 1.0f, 0.95f), fade), 1};
  }
  return {glm::vec3(0.5f, 0.48f, 0.44f) * (0.7f + 0.4f * noise.Fractal(local * 8.0f, 8, 4)) * (1 + Grit(pixel, 53) * 0.1f), 1};
}

}  // namespace

TextureData Wallpaper() {
  TextureData picture(256, 512);
  const Noise noise(1);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return WallpaperAt(place, pixel, noise); });
  return picture;
}

TextureData Carpet() {
  TextureData picture(256, 256);
  const Noise noise(2);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return CarpetAt(place, pixel, noise); });
  return picture;
}

TextureData CeilingTiles() {
  TextureData picture(256, 256);
  const Noise noise(3);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return CeilingAt(place, pixel, noise); });
  return picture;
}

TextureData LightPanel() {
  TextureData picture(128, 64, false);
  PaintEach(picture, [](glm::vec2 place, glm::ivec2 pixel) { return LightPanelAt(place, pixel); });
  return picture;
}

TextureData Skin() {
  TextureData picture(128, 128);
  const Noise noise(4);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return SkinAt(place, pixel, noise); });
  return picture;
}

TextureData ExitAtlas() {
  TextureData picture(256, 256, false);
  const Noise noise(5);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return ExitAt(place, pixel, noise); });
  // Comes after PaintEach, which would paint over the letters. The box is given in places of the
  // whole picture: it is centred on the sign's quarter at (0.75, 0.25) and stays inside the pale
  // border.
  PaintBlockText(picture, "EXIT", {0.57f, 0.14f}, {0.93f, 0.36f}, glm::vec4(0.95f, 1.0f, 0.95f, 1));
  return picture;
}

}  // namespace murk
