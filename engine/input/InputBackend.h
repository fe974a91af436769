#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A physical key, by its place on the keyboard whatever the layout: its USB HID usage number (which
// SDL's scancodes are). Any number below kKeyCount is a key; these are the ones the defaults name.
enum class Key : std::uint16_t {
  A = 4, D = 7, S = 22, W = 26, Return = 40, Escape = 41, Right = 79, Left = 80, Down = 81, Up = 82,
  KeypadEnter = 88, LeftShift = 225,
};
inline constexpr std::size_t kKeyCount = 512;
// Gamepad buttons in SDL's game controller order; South is the face button at the bottom (A on most pads).
enum class PadButton : std::uint8_t {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
enum class Stick { Left, Right };

// The names players know: a key in the US layout (for a back-end without layouts), a pad button.
std::string UsKeyName(Key key);
std::string PadButtonName(PadButton button);

struct Finger {
  int id = 0;
  glm::vec2 position{0};  // pixels, origin at the bottom left
};

// What the devices report at one moment. Held states are as they are now; mouse motion and lifted
// fingers are what happened since the last sample.
struct DeviceSample {
  std::bitset<kKeyCount> keys;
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
  // The window is without the keyboard focus or hidden, or was at some moment since the last sample
  // (or, where the page locks the pointer, the lock was taken away): the player has looked away.
  bool focusLost = false;

  bool key(Key k) const { return static_cast<std::size_t>(k) < kKeyCount && keys[static_cast<std::size_t>(k)]; }
  bool padButton(PadButton b) const { return padButtons[static_cast<std::size_t>(b)]; }
};

// Where input comes from: real devices or injected values. Sampled once at the start of every frame.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void Sample(DeviceSample& sample) = 0;
  virtual void ApplyCursor(bool visible, bool locked) = 0;
  // What the key is called in the player's keyboard layout; the US layout's name where the back-end
  // knows no layout.
  virtual std::string KeyName(Key key) const { return UsKeyName(key); }
};

}  // namespace engine
