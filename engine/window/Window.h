#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/window/WindowEvent.h"

namespace engine {

class Log;

struct WindowSettings {
  std::string title = "Murkhalls";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// The game's window with its OpenGL 3.3 core context, high-DPI aware and resizable. Events come out
// in the engine's terms; pointer positions are in drawable pixels.
class Window {
 public:
  // Null, with a log line saying why, when no window or context can be had.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, const Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The next waiting event; false when there is none.
  bool Poll(WindowEvent& event);
  void Swap();

  glm::ivec2 drawableSize() const;  // pixels
  glm::ivec2 size() const;          // screen points; smaller than the drawable on high-DPI displays
  // Leaves fullscreen and takes this size, in screen points.
  void Resize(glm::ivec2 points);
  void ToggleFullscreen();
  bool fullscreen() const;
  // The display's refresh rate in hertz, 60 when it cannot be told.
  int refreshRate() const;
  // Waits for the display between frames; false when the driver refuses.
  bool SetVsync(bool on);
  void StartTextInput();
  void StopTextInput();
  // What the system's clipboard holds as text; empty when nothing.
  std::string ClipboardText() const;
  // A short description of the context ("OpenGL 4.5 (Core Profile) Mesa ...").
  std::string contextName() const;

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

}  // namespace engine
