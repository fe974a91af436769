/*
 * Runs the game, or a recorded replay, in a window and hands back the process's exit code.
 * StartWindowed yields a game and perhaps a window for it; the window's Run then takes the main
 * loop when it is ready, and the game's own Main takes it otherwise. A replay has no such fallback
 * and ends with 1.
 */
#include "app/window/PlayInWindow.h"

#include "app/window/WindowedStart.h"
#include "platform/sqlite/DataDir.h"
#include "progress/ReplayFile.h"

namespace murk {
namespace {

// `--replay FILE`, `--timedemo FILE`: the replay's own game (its platform, level, store in memory,
// offline) in the window; the data folder's caches serve it as they serve the game.
int WatchInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched) {
  const std::filesystem::path& file = options.replay ? *options.replay : *options.timedemo;
  std::string problem;
  std::optional<Replay> replay = ReadReplayFile(file, problem);
  // An empty text from ReplayMismatch means the replay fits; any other is the reason, kept for the
  // shared error exit below.
  if (replay && !(problem = ReplayMismatch(*replay)).empty()) replay.reset();
  if (!replay) {
    print("error: replay: " + problem);
    return 1;
  }
  Options chosen = ReplayOptions(*replay, options, options.dataDir.value_or(DefaultDataDir()));
  chosen.scripts = options.scripts;
  chosen.commands = options.commands;
  WindowedStart start = StartWindowed(chosen, print, launched);
  if (!start.windowed || !start.windowed->ready()) {
    print("error: replay: it plays in a window, and none can be had here (murkhalls --verify plays it headless)");
    return 1;
  }
  // Watch comes before Run, because Run's start asks for the menu scene unless a replay is already
  // set.
  start.windowed->Watch(std::move(*replay), options.timedemo.has_value());
  return start.windowed->Run();
}

}  // namespace

int PlayInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched) {
  if (options.replay || options.timedemo) return WatchInWindow(options, print, launched);
  Options chosen = options;
  WindowedStart start = StartWindowed(chosen, print, launched);
  if (!start.windowed) return start.game->Main();
  if (start.windowed->ready()) return start.windowed->Run();
  // The window goes before Main runs, while the game it refers to lives on in `start.game`.
  start.windowed.reset();
  start.game->engine().log().Error("window: nothing can be drawn in it; running headless on the console instead");
  return start.game->Main();
}

}  // namespace murk
