/*
 * Runs the deferred chunk maker, and works out flicker from the time and a seed with no stored
 * state, so the same moment gives the same brightness.
 */
#include "engine/render/Scenery.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/render/Noise.h"

namespace engine {

void Scenery::MakeChunks() {
  if (!chunkMaker) return;
  const std::function<void(Scenery&)> make = std::move(chunkMaker);
  // Cleared before the call, so a maker that comes back to MakeChunks finds nothing to run; a
  // moved-from function is not sure to be empty.
  chunkMaker = nullptr;
  make(*this);
}

float Scenery::FlickerOf(std::size_t index, double seconds) const {
  return FlickerAt(lights[index].flicker * flickerDepth, seconds, static_cast<unsigned>(index));
}

float FlickerAt(float flicker, double seconds, unsigned seed) {
  if (flicker <= 0) return 1;
  // A failing tube: long calm spells, then bursts of short stutters.
  constexpr double kSpell = 2.5;
  constexpr double kStutter = 0.06;
  const auto spell = WrappedUint32(std::floor(seconds / kSpell));
  // At flicker 0.5 a spell can stutter only if its hash is at most 0.4.
  if (HashUnit(seed, spell, 1) > flicker * 0.8f) return 1;
  const auto stutter = WrappedUint32(std::floor(seconds / kStutter));
  const float roll = HashUnit(seed, stutter, 2);
  if (roll > 0.45f) return 1;
  // At flicker 1 a hash of 0 gives 0.45 and a hash of 1 gives full dark.
  return 1 - flicker * (0.55f + 0.45f * HashUnit(seed, stutter, 3));
}

}  // namespace engine
