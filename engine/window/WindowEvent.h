#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// The keys the window itself and its overlays care about; the game's own keys go through Input.
enum class WindowKey { Other, Backquote, F11, F12, Return, Escape, Backspace, Tab, Up, Down, PageUp, PageDown, Home, End, A, V };

// Something that happened to the window, in the engine's own terms.
struct WindowEvent {
  enum class Type { Quit, Resized, FocusGained, FocusLost, KeyDown, Text, PointerMove, PointerDown, PointerUp, Wheel };
  Type type = Type::Quit;
  WindowKey key = WindowKey::Other;
  bool alt = false;
  bool ctrl = false;
  bool repeat = false;
  std::string text;       // Text: what was typed, UTF-8
  glm::vec2 position{0};  // pointer events: drawable pixels, origin at the bottom left
  glm::vec2 motion{0};    // PointerMove of the mouse: how far it moved, in its own units, up positive
  bool touch = false;     // pointer events: a finger rather than the mouse
  float wheel = 0;        // Wheel: notches, positive away from the player
};

}  // namespace engine
