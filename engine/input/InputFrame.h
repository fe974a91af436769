#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Touch {
  int id = 0;
  glm::vec2 position{0};  // pixels, origin at the bottom left
  glm::vec2 delta{0};     // since the last frame
  enum class Phase : std::uint8_t { Began, Moved, Stationary, Ended } phase = Phase::Began;

  bool operator==(const Touch&) const = default;
};

// One axis as a frame reads it: eased (GetAxis) and raw (GetAxisRaw).
struct AxisReading {
  float value = 0;
  float raw = 0;

  bool operator==(const AxisReading&) const = default;
};

// Everything the named input gives game code in one frame, after the devices were read, the keys
// eased and the look factors applied: what a replay keeps and gives back.
struct InputFrame {
  std::vector<AxisReading> axes;     // in the order of the input settings' axes
  std::vector<std::uint8_t> buttons;  // 1 held, in the order of the settings' buttons
  std::vector<Touch> touches;
  glm::vec2 screen{1920, 1080};

  bool operator==(const InputFrame&) const = default;
};

}  // namespace engine
