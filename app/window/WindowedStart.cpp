#include "app/window/WindowedStart.h"

#include "app/window/GameWindow.h"
#include "content/visuals/VisualContent.h"

namespace murk {

WindowedStart StartWindowed(Options& options, const Console::Output& print,
                            std::chrono::steady_clock::time_point launched) {
  auto content = std::make_unique<VisualContent>();
  std::unique_ptr<engine::Window> window = OpenGameWindow(print);
  options.headless = !window;
  WindowedStart start{.game = std::make_unique<Game>(options, print), .windowed = nullptr};
  if (window)
    start.windowed =
        std::make_unique<WindowedGame>(*start.game, options, std::move(window), std::move(content), launched);
  return start;
}

}  // namespace murk
