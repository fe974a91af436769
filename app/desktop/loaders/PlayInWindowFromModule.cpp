// The executable's way to the window: SDL, OpenGL and the fonts sit in the window module, loaded
// only when a window is asked for.
#include "app/Game.h"
#include "app/window/desktop/WindowModule.h"

namespace murk {

int PlayInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched) {
  std::string problem;
  if (const auto* window = engine::FindModuleTable<WindowModule>("window", problem))
    return window->playInWindow(options, print, launched);
  print("log: window: " + problem + "; running headless on the console instead");
  Options headless = options;
  headless.headless = true;
  return Game(headless, print).Main();
}

}  // namespace murk
