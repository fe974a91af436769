#include "app/window/PlayInWindow.h"

#include <memory>

#include "app/Game.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "content/visuals/VisualContent.h"
#include "platform/BuildFingerprint.h"
#include "platform/sqlite/DataDir.h"

namespace murk {

int PlayInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched) {
  // The content's pictures are made (or read from the data folder's cache) on the side while the
  // window opens.
  auto content = std::make_unique<VisualContent>(std::make_unique<engine::PictureCache>(
      options.dataDir.value_or(DefaultDataDir()) / "cache" / "pictures", BuildFingerprint()));
  std::unique_ptr<engine::Window> window = OpenGameWindow(print);
  Options chosen = options;
  chosen.headless = !window;
  Game game(chosen, print);
  if (!window) {
    content.reset();
    return game.Main();
  }
  auto windowed = std::make_unique<WindowedGame>(game, chosen, std::move(window), std::move(content), launched);
  if (windowed->ready()) return windowed->Run();
  windowed.reset();
  game.engine().log().Error("window: nothing can be drawn in it; running headless on the console instead");
  return game.Main();
}

}  // namespace murk
