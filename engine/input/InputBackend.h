#pragma once

#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The keys and gamepad buttons the input settings can name.
enum class Key { A, D, S, W, Left, Right, Down, Up, LeftShift, Escape, Return, KeypadEnter, Count };
// South is the face button at the bottom (A on most pads).
enum class PadButton { LeftShoulder, Start, South, DPadLeft, DPadRight, DPadDown, DPadUp, Count };
enum class Stick { Left, Right };

struct Finger {
  int id = 0;
  glm::vec2 position{0};  // pixels, origin at the bottom left
};

// What the devices report at one moment. Held states are as they are now; mouse motion and lifted
// fingers are what happened since the last sample.
struct DeviceSample {
  std::bitset<static_cast<std::size_t>(Key::Count)> keys;
  std::bitset<static_cast<std::size_t>(PadButton::Count)> padButtons;
  glm::vec2 leftStick{0};   // -1..1 on each axis, +y up, before the dead zone
  glm::vec2 rightStick{0};
  glm::vec2 mouseMotion{0};  // pixels, +y up
  // Named buttons and axes held directly, without a device (headless and tests).
  std::vector<std::string> buttons;
  std::vector<std::pair<std::string, float>> axes;
  std::vector<Finger> fingers;  // down now
  std::vector<Finger> lifted;   // lifted since the last sample, at their last position
  glm::vec2 screen{0};          // the size of the screen fingers are measured on, pixels; 0: unknown

  bool key(Key k) const { return keys[static_cast<std::size_t>(k)]; }
  bool padButton(PadButton b) const { return padButtons[static_cast<std::size_t>(b)]; }
};

// Where input comes from: real devices or injected values. Sampled once at the start of every frame.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void Sample(DeviceSample& sample) = 0;
  virtual void ApplyCursor(bool visible, bool locked) = 0;
};

}  // namespace engine
