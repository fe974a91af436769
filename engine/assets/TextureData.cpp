/*
 * Converts pixels between float colours and packed bytes, four to a pixel.
 */
#include "engine/assets/TextureData.h"

#include <algorithm>

namespace engine {
namespace {

std::size_t Offset(const TextureData& texture, int x, int y) {
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) + static_cast<std::size_t>(x)) * 4;
}

}  // namespace

void TextureData::Set(int x, int y, glm::vec4 colour) {
  const std::size_t at = Offset(*this, x, y);
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
  for (int channel = 0; channel < 4; ++channel)
    rgba[at + static_cast<std::size_t>(channel)] =
        static_cast<std::uint8_t>(std::clamp(colour[channel], 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::vec4 TextureData::At(int x, int y) const {
  const std::size_t at = Offset(*this, x, y);
  return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

}  // namespace engine
