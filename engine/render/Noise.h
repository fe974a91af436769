#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Tileable value noise for making textures: the same inputs always give the same values, on every
// machine. `period` is the number of lattice cells across one tile.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}

  // A value in 0..1 for whole lattice coordinates, repeating every `period` cells.
  float Lattice(int x, int y, int period) const;
  // Smoothly blended value noise in 0..1 at `point` (in lattice cells).
  float Smooth(glm::vec2 point, int period) const;
  // Several octaves added up, each twice as fine and `gain` as strong; 0..1.
  float Fractal(glm::vec2 point, int period, int octaves, float gain = 0.5f) const;

 private:
  std::uint32_t seed_;
};

// A well-mixed 32-bit hash, for per-cell choices.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
// The hash as a value in 0..1.
float HashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

}  // namespace engine
