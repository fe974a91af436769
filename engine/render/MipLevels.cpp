/*
 * Builds the chain of smaller pictures below a given one, each averaged from the level just before
 * it. A 5x3 picture gives 2x1 and then 1x1; the picture itself is not in the list, so an empty or
 * 1x1 one gives an empty list.
 */
#include "engine/render/MipLevels.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// The source texels [first, last) that texel `at` of `count` covers in a line of `source` texels;
// with an odd source a texel takes in three.
std::pair<int, int> Span(int at, int count, int source) {
  // A side already down to 1 stays 1 while the other goes on halving.
  if (count == source) return {at, at + 1};
  const int first = at * source / count;
  // Five texels onto two: the first covers [0, 2), the second [2, 5), so none is left out or
  // counted twice.
  const int last = std::max((at + 1) * source / count, first + 1);
  return {first, last};
}

TextureData Halved(const TextureData& above) {
  TextureData level(std::max(above.width / 2, 1), std::max(above.height / 2, 1), above.repeats);
  for (int y = 0; y < level.height; ++y) {
    const auto [top, bottom] = Span(y, level.height, above.height);
    for (int x = 0; x < level.width; ++x) {
      const auto [left, right] = Span(x, level.width, above.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
          const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(above.width) + static_cast<std::size_t>(sx)) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += above.rgba[from + static_cast<std::size_t>(c)];
        }
      const unsigned count = static_cast<unsigned>((bottom - top) * (right - left));
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x)) * 4;
      // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 3, where plain
      // division gives 2.
      for (int c = 0; c < 4; ++c) level.rgba[to + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return level;
}

}  // namespace

std::vector<TextureData> MipLevels(const TextureData& picture) {
  std::vector<TextureData> levels;
  if (picture.empty()) return levels;
  for (;;) {
    const TextureData& above = levels.empty() ? picture : levels.back();
    if (above.width == 1 && above.height == 1) return levels;
    // `above` may refer into the list, and push_back can move its elements, so the new level is
    // finished first.
    TextureData next = Halved(above);
    levels.push_back(std::move(next));
  }
}

}  // namespace engine
