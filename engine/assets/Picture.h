#pragma once

#include <string>

namespace engine {

// A picture asset, known by name. Empty when no picture is set.
struct Picture {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Picture&) const = default;
};

}  // namespace engine
