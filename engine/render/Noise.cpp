/*
 * Makes repeatable noise from integer hashing. Fractal sums octaves of Smooth, which blends the
 * four Lattice values around a point, and each of those hashes its wrapped coordinates with the
 * seed.
 */
#include "engine/render/Noise.h"

#include <cmath>

namespace engine {
namespace {

int Wrap(int value, int period) {
  if (period <= 0) return value;
  // The remainder keeps the sign of the value: -1 over a period of 4 gives -1, which becomes 3.
  const int wrapped = value % period;
  return wrapped < 0 ? wrapped + period : wrapped;
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // A float holds 24 bits exactly, so the result stays below 1 instead of rounding up to it.
  return static_cast<float>(Hash(a, b, c) >> 8) / static_cast<float>(1u << 24);
}

float Noise::Lattice(int x, int y, int period) const {
  return HashUnit(static_cast<std::uint32_t>(Wrap(x, period)), static_cast<std::uint32_t>(Wrap(y, period)), seed_);
}

float Noise::Smooth(glm::vec2 point, int period) const {
  // Floor, unlike a cast, keeps the fraction in range below zero: -0.25 lies in cell -1 at 0.75.
  const float fx = std::floor(point.x);
  const float fy = std::floor(point.y);
  const int x = static_cast<int>(fx);
  const int y = static_cast<int>(fy);
  const float tx = Ease(point.x - fx);
  const float ty = Ease(point.y - fy);
  const float top = Lattice(x, y, period) + (Lattice(x + 1, y, period) - Lattice(x, y, period)) * tx;
  const float bottom = Lattice(x, y + 1, period) + (Lattice(x + 1, y + 1, period) - Lattice(x, y + 1, period)) * tx;
  return top + (bottom - top) * ty;
}

float Noise::Fractal(glm::vec2 point, int period, int octaves, float gain) const {
  float sum = 0;
  float weight = 1;
  float total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += Smooth(point, period) * weight;
    total += weight;
    weight *= gain;
    point *= 2.0f;
    // The period doubles along with the point, so each octave still repeats over the same tile.
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace engine
