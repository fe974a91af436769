/*
 * Opens a window with default settings, using a local log whose sink keeps only the latest line,
 * which becomes the printed reason if opening fails.
 */
#include "app/window/GameWindow.h"

#include <string>

#include "engine/core/Log.h"

namespace murk {

std::unique_ptr<engine::Window> OpenGameWindow(const std::function<void(std::string_view)>& print) {
  std::string reason;
  engine::Log log;
  log.SetSink([&reason](engine::LogLevel, std::string_view line) { reason = line; });
  std::unique_ptr<engine::Window> window = engine::Window::Open(engine::WindowSettings{}, log);
  if (!window) print("log: " + reason + "; running headless on the console instead");
  return window;
}

}  // namespace murk
