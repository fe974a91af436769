#pragma once

#include <chrono>
#include <memory>

#include "app/Game.h"
#include "app/window/WindowedGame.h"

namespace murk {

// What every build's main sets up to play in a window: the content's pictures are made (or read from
// the data folder's cache) on the side while the window opens, then the game, told that it runs headless when no window opened, and the
// game in its window. `windowed` is null when no window opened; not ready when nothing can be drawn.
struct WindowedStart {
  std::unique_ptr<Game> game;
  std::unique_ptr<WindowedGame> windowed;
};

WindowedStart StartWindowed(Options& options, const Console::Output& print,
                            std::chrono::steady_clock::time_point launched);

}  // namespace murk
