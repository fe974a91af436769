#include "app/window/WindowCommands.h"

#include "app/console/Console.h"
#include "app/console/CoreCommands.h"
#include "app/window/WindowedGame.h"

namespace murk {

void AddWindowCommands(Console& console, WindowedGame& window) {
  console.Add({"frames", "frames N", "waits N frames while the window plays on", [&](const CommandArgs& args) {
                 const int frames = args.Int(0);
                 if (frames < 0) throw CommandError("frames cannot be negative");
                 window.script().WaitFrames(frames);
               }});
  console.Add({"run", "run SECONDS", "waits SECONDS of real time while the window plays on",
               [&](const CommandArgs& args) {
                 window.script().WaitSeconds(args.Number(0, 0, kLongestRunSeconds));
               }});
  console.Add({"screenshot", "screenshot [FILE]",
               "saves what the window shows as a PNG file (default: a timestamped file in the data folder)",
               [&](const CommandArgs& args) {
                 std::string problem;
                 if (!window.Screenshot(args.size() > 0 ? args.Word(0) : window.ScreenshotFile().string(), problem))
                   throw CommandError(problem);
               }});
  console.Add({"window-size", "window-size WIDTH HEIGHT",
               "makes the window WIDTH x HEIGHT (its own pixels) and prints the drawable size (the benchmarks' sizes)",
               [&](const CommandArgs& args) {
                 const int width = args.Int(0), height = args.Int(1);
                 if (width < 320 || height < 240 || width > 8192 || height > 8192)
                   throw CommandError("a window is 320x240 to 8192x8192");
                 window.window().Resize(width, height);
                 const glm::ivec2 size = window.window().drawableSize();
                 console.Print("window: drawable " + std::to_string(size.x) + "x" + std::to_string(size.y));
               }});
}

}  // namespace murk
