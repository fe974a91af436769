/*
 * Starts the game and picks its main loop: the window's when one exists and is ready, otherwise
 * the game's own.
 */
#include "app/window/PlayInWindow.h"

#include "app/window/WindowedStart.h"

namespace murk {

int PlayInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched) {
  Options chosen = options;
  WindowedStart start = StartWindowed(chosen, print, launched);
  if (!start.windowed) return start.game->Main();
  if (start.windowed->ready()) return start.windowed->Run();
  // The windowed part is destroyed before the same game carries on headless.
  start.windowed.reset();
  start.game->engine().log().Error("window: nothing can be drawn in it; running headless on the console instead");
  return start.game->Main();
}

}  // namespace murk
