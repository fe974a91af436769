#pragma once

#include <string>

namespace engine {

// A sound clip asset, known by name, with its length in seconds. Empty when no clip is set.
struct Clip {
  std::string name;
  float length = 0;
  bool sudden = false;  // a startle: the mix may cap its loudness
  bool empty() const { return name.empty(); }
  bool operator==(const Clip&) const = default;
};

}  // namespace engine
