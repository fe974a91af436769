#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture in memory, 8 bits a channel, rows from the top down.
struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Repeats across a surface (walls, floors); pictures on screen are clamped at their edges.
  bool repeats = true;

  TextureData() = default;
  TextureData(int width, int height, bool repeats = true)
      : width(width), height(height), rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4), repeats(repeats) {}

  bool empty() const { return width <= 0 || height <= 0; }
  // Colour channels 0..1, clamped; x and y must lie inside.
  void Set(int x, int y, glm::vec4 colour);
  glm::vec4 At(int x, int y) const;
};

}  // namespace engine
