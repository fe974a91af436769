#include "app/window/WindowCommands.h"

#include "app/console/Console.h"
#include "app/console/CoreCommands.h"
#include "app/window/WindowedGame.h"

namespace murk {
namespace {

constexpr int kLargestWindowSide = 16384;

}  // namespace

namespace {

void WorkReplay(WindowedGame& window, const CommandArgs& args) {
  ReplayWatch* watch = window.watch();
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

void AddWindowCommands(Console& console, WindowedGame& window) {
  console.Add({"replay", "replay pause|play|speed X|seek SHARE",
               "works the replay being watched: pauses or plays it, sets its speed (0.25 to 8), jumps to a share of it",
               [&](const CommandArgs& args) { WorkReplay(window, args); }});
  console.Add({"frames", "frames N", "waits N frames while the window plays on", [&](const CommandArgs& args) {
                 const int frames = args.Int(0);
                 if (frames < 0) throw CommandError("frames cannot be negative");
                 window.script().WaitFrames(frames);
               }});
  console.Add({"run", "run SECONDS", "waits SECONDS of real time while the window plays on",
               [&](const CommandArgs& args) {
                 window.script().WaitSeconds(args.Number(0, 0, kLongestRunSeconds));
               }});
  console.Add({"window", "window WIDTH HEIGHT", "gives the window that size, in screen points",
               [&](const CommandArgs& args) {
                 const auto side = [&](std::size_t index) {
                   return static_cast<int>(args.Number(index, 1, kLargestWindowSide));
                 };
                 window.window().Resize({side(0), side(1)});
               }});
  console.Add({"screenshot", "screenshot [FILE]",
               "saves what the window shows as a PNG file (default: a timestamped file in the data folder)",
               [&](const CommandArgs& args) {
                 std::string problem;
                 if (!window.Screenshot(args.size() > 0 ? args.Word(0) : window.ScreenshotFile().string(), problem))
                   throw CommandError(problem);
               }});
}

}  // namespace murk
