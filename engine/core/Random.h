#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The one random source of the engine. The same seed gives the same draws on every machine:
// the mapping from raw bits to ranges is our own, not the library's implementation-defined one.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(std::uint64_t seed) { bits_.seed(seed); }
  // The generator's whole state as text (the standard's own form, the same in every build), and
  // back: false, changing nothing, for a text that is not such a state.
  std::string SavedState() const;
  bool RestoreState(std::string_view state);

  // A whole number in [low, high); low when the range is empty.
  int Range(int low, int highExcluded);
  // A float in [low, high].
  float Range(float low, float high);

  template <class T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 bits_;
};

}  // namespace engine
