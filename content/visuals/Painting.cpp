/*
 * Paints into CPU pictures in places from 0 to 1. PaintEach overwrites the whole picture from a
 * callback, while PaintShape turns a signed distance into coverage and blends the colour over the
 * pixels already there, so shapes stack in call order. PaintBlockText looks up each character's
 * bitmap and stamps one box through PaintShape for each set bit.
 */
#include "content/visuals/Painting.h"

#include <algorithm>
#include <cstring>

namespace murk {
namespace {

// Works on colours not multiplied by their alpha, so the weighted sum is divided by the combined
// alpha. Half opaque over half opaque gives 0.5 + 0.5 * 0.5 = 0.75. The early return keeps two
// clear colours from dividing by zero.
glm::vec4 Over(glm::vec4 under, glm::vec4 over) {
  const float alpha = over.a + under.a * (1 - over.a);
  if (alpha <= 0) return glm::vec4(0);
  const glm::vec3 colour = (glm::vec3(over) * over.a + glm::vec3(under) * under.a * (1 - over.a)) / alpha;
  return {colour, alpha};
}

// Rows of 5 bits, top row first.
struct Glyph {
  char letter;
  unsigned char rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
};

const Glyph* GlyphFor(char letter) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

}  // namespace

void PaintEach(engine::TextureData& picture, const std::function<glm::vec4(glm::vec2, glm::ivec2)>& colourAt) {
  const glm::vec2 size(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.Set(x, y, colourAt((glm::vec2(x, y) + 0.5f) / size, {x, y}));
}

void PaintShape(engine::TextureData& picture, const std::function<float(glm::vec2)>& distance, glm::vec4 colour,
                glm::vec2 from, glm::vec2 to) {
  const glm::vec2 size(picture.width, picture.height);
  const float pixel = 1.0f / std::max(size.x, size.y);
  // One extra pixel on each side leaves room for the soft edge. The clamp keeps the loops inside
  // the picture, with `last` exclusive.
  const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(from * size)) - 1, glm::ivec2(0), glm::ivec2(size));
  const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(to * size)) + 1, glm::ivec2(0), glm::ivec2(size));
  for (int y = first.y; y < last.y; ++y)
    for (int x = first.x; x < last.x; ++x) {
      // A pixel centre right on the outline gets cover 0.5. Half a pixel inside gives 1 and half a
      // pixel outside gives 0.
      const float cover = std::clamp(0.5f - distance((glm::vec2(x, y) + 0.5f) / size) / pixel, 0.0f, 1.0f);
      if (cover > 0) picture.Set(x, y, Over(picture.At(x, y), {glm::vec3(colour), colour.a * cover}));
    }
}

float CircleDistance(glm::vec2 place, glm::vec2 centre, float radius) { return glm::length(place - centre) - radius; }

float BoxDistance(glm::vec2 place, glm::vec2 centre, glm::vec2 halfSize) {
  const glm::vec2 d = glm::abs(place - centre) - halfSize;
  // The first term measures from outside the box; the second is the negative depth inside it, and
  // is 0 outside.
  return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

float SegmentDistance(glm::vec2 place, glm::vec2 from, glm::vec2 to, float halfWidth) {
  const glm::vec2 along = to - from;
  // Clamping t rounds the ends. The 1e-9 floor lets a segment of no length act as a circle around
  // `from`.
  const float t = std::clamp(glm::dot(place - from, along) / std::max(glm::dot(along, along), 1e-9f), 0.0f, 1.0f);
  return glm::length(place - (from + along * t)) - halfWidth;
}

void PaintBlockText(engine::TextureData& picture, const char* text, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec4 colour) {
  const int letters = static_cast<int>(std::strlen(text));
  // Without this, the width below would be divided by 0 * 6 - 1 = -1 blocks.
  if (letters == 0) return;
  // Each letter is 5 blocks and a gap wide, 7 blocks high.
  const glm::vec2 block((boxMax.x - boxMin.x) / static_cast<float>(letters * 6 - 1), (boxMax.y - boxMin.y) / 7.0f);
  for (int i = 0; i < letters; ++i) {
    const Glyph* glyph = GlyphFor(text[i]);
    // A character with no glyph still takes up its cell, so it shows as a gap.
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column) {
        // 0x10 is the leftmost column, so 0x1F fills all five.
        if (!(glyph->rows[row] & (0x10 >> column))) continue;
        const glm::vec2 centre = boxMin + block * (glm::vec2(static_cast<float>(i * 6 + column), static_cast<float>(row)) + 0.5f);
        PaintShape(picture, [&](glm::vec2 place) { return BoxDistance(place, centre, block * 0.5f); }, colour,
                   centre - block, centre + block);
      }
  }
}

}  // namespace murk
