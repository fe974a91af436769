#include "app/window/WindowedStart.h"

#include "app/window/GameWindow.h"
#include "content/visuals/VisualContent.h"
#include "platform/BuildFingerprint.h"
#include "platform/sqlite/DataDir.h"

namespace murk {

WindowedStart StartWindowed(Options& options, const Console::Output& print,
                            std::chrono::steady_clock::time_point launched) {
  // Kept in the data folder for this build only; a build that cannot tell itself from others keeps none.
  const std::string fingerprint = BuildFingerprint();
  auto content = std::make_unique<VisualContent>(
      fingerprint.empty() ? nullptr
                          : std::make_unique<engine::PictureCache>(
                                options.dataDir.value_or(DefaultDataDir()) / "cache" / "pictures", fingerprint));
  std::unique_ptr<engine::Window> window = OpenGameWindow(print);
  options.headless = !window;
  WindowedStart start{.game = std::make_unique<Game>(options, print), .windowed = nullptr};
  if (window)
    start.windowed =
        std::make_unique<WindowedGame>(*start.game, options, std::move(window), std::move(content), launched);
  return start;
}

}  // namespace murk
