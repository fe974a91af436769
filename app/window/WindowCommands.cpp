/*
 * Builds the table of console commands that need a window. Each entry checks its arguments and
 * passes the work to the WindowedGame, its script, its replay watch or its engine window; what
 * cannot be done is thrown as a CommandError. The entries hold a reference to the WindowedGame, so
 * it must outlive the table's use.
 */
#include "app/window/WindowCommands.h"

#include "app/GameCommands.h"
#include "app/window/WindowedGame.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

constexpr int kLargestWindowSide = 16384;

void WorkReplay(WindowedGame& window, const CommandArgs& args) {
  ReplayWatch* watch = window.watch();
  // There is a watch only after WindowedGame::Watch, that is, for a replay or a timedemo.
  if (!watch) throw CommandError("no replay is being watched (murkhalls --replay FILE)");
  const std::string& what = args.Word(0);
  if (what == "pause" || what == "play")
    watch->SetPaused(what == "pause");
  else if (what == "speed")
    watch->SetSpeed(args.Number(1, 0.25, 8));
  else if (what == "seek")
    watch->SeekTo(args.Number(1, 0, 1));
  else
    throw CommandError("replay pause, replay play, replay speed X or replay seek SHARE");
}

}  // namespace

engine::CommandTable WindowCommands(WindowedGame& window, engine::CommandPrint print) {
  engine::CommandTable table;
  table.Add({"replay", "replay pause|play|speed X|seek SHARE",
             "works the replay being watched: pauses or plays it, sets its speed (0.25 to 8), jumps to a share of it",
             [&](const CommandArgs& args) { WorkReplay(window, args); }});
  table.Add({"frames", "frames N", "waits N frames while the window plays on", [&](const CommandArgs& args) {
               // Only notes the wait in the script and returns. Scripts run inside the window's
               // frame, so blocking here would hold up the very frames being waited for.
               const int frames = args.Int(0);
               if (frames < 0) throw CommandError("frames cannot be negative");
               window.script().WaitFrames(frames);
             }});
  table.Add({"run", "run SECONDS", "waits SECONDS of real time while the window plays on",
             [&](const CommandArgs& args) {
               window.script().WaitSeconds(args.Number(0, 0, kLongestRunSeconds));
             }});
  table.Add({"window", "window WIDTH HEIGHT", "gives the window that size, in screen points",
             [&](const CommandArgs& args) {
               const auto side = [&](std::size_t index) {
                 // A fraction is cut off: 800.9 becomes 800.
                 return static_cast<int>(args.Number(index, 1, kLargestWindowSide));
               };
               // The inner braces matter: this is the Resize that takes one size, in screen
               // points, while `window-size` below calls the one that takes two numbers, in the
               // window's own pixels.
               window.window().Resize({side(0), side(1)});
             }});
  table.Add({"screenshot", "screenshot [FILE]",
             "saves what the window shows as a PNG file (default: a timestamped file in the data folder)",
             [&](const CommandArgs& args) {
               std::string problem;
               if (!window.Screenshot(args.size() > 0 ? args.Word(0) : window.ScreenshotFile().string(), problem))
                 throw CommandError(problem);
             }});
  // `print` is captured by value, as the parameter is gone once this function returns; `window`
  // refers to an object that lives on.
  table.Add({"window-size", "window-size WIDTH HEIGHT",
             "makes the window WIDTH x HEIGHT (its own pixels) and prints the drawable size (the benchmarks' sizes)",
             [&window, print](const CommandArgs& args) {
               const int width = args.Int(0), height = args.Int(1);
               if (width < 320 || height < 240 || width > 8192 || height > 8192)
                 throw CommandError("a window is 320x240 to 8192x8192");
               window.window().Resize(width, height);
               // Read back after the resize, since the drawable can differ from the size asked
               // for.
               const glm::ivec2 size = window.window().drawableSize();
               print("window: drawable " + std::to_string(size.x) + "x" + std::to_string(size.y));
             }});
  return table;
}

}  // namespace murk
