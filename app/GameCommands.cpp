#include "app/GameCommands.h"

#include <chrono>
#include <cmath>

#include "app/Game.h"
#include "app/PortalClients.h"
#include "app/StateDump.h"
#include "platform/VrDisplay.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// Game time faster than this only skips what a run does.
constexpr double kHighestTimeScale = 100;
constexpr double kSoundWaitSeconds = 60;

long FramesFor(const CommandArgs& args) {
  const int frames = args.Int(0);
  if (frames < 0) throw CommandError("frames cannot be negative");
  return frames;
}

void RunFor(Game& game, const CommandArgs& args) {
  const double seconds = args.Number(0, 0, kLongestRunSeconds);
  // Whole headless frames until the real time has passed; a tiny tolerance absorbs rounding.
  game.StepFrames(static_cast<long>(std::ceil(seconds / game.headlessFrameTime() - 1e-9)));
}

// Frames go on until the sound has every clip; the clips are made on the side at their own pace.
void WaitForSounds(Game& game, const CommandArgs& args) {
  if (args.Word(0) != "wait") throw CommandError("audio: the one action is wait");
  const double seconds = args.size() > 1 ? args.Number(1, 0, kLongestRunSeconds) : kSoundWaitSeconds;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  game.StepFrame();  // the output takes in what was made as a frame ends
  while (!game.audio().clipsMade()) {
    if (std::chrono::steady_clock::now() >= until) throw CommandError("audio: clips still being made after the wait");
    game.StepFrame();
  }
}

// The game's own scene change (`Player.LoadScene`) puts the time scale back to 1: so does this one.
void LoadScene(Game& game, const std::string& name) {
  if (!game.engine().scenes().RequestLoad(name)) throw CommandError("no such scene");
  game.engine().clock().SetTimeScale(1);
}

}  // namespace

engine::CommandTable GameCommands(Game& game) {
  engine::CommandTable table;
  table.Add({"scene", "scene NAME", "loads the scene NAME as the game's own scene change does",
             [&](const CommandArgs& args) { LoadScene(game, args.rest()); }});
  table.Add({"frames", "frames N", "steps N frames at the headless frame time",
             [&](const CommandArgs& args) { game.StepFrames(FramesFor(args)); }});
  table.Add({"run", "run SECONDS", "steps frames until SECONDS of real time have passed",
             [&](const CommandArgs& args) { RunFor(game, args); }});
  table.Add({"audio", "audio wait [SECONDS]",
             "steps frames until the sound has made every clip (at most SECONDS of real time, 60 by default)",
             [&](const CommandArgs& args) { WaitForSounds(game, args); }});
  table.Add({"fps", "fps N", "sets the headless frame rate (default 60)", [&](const CommandArgs& args) {
               const double rate = args.Number(0);
               if (rate < 1 || rate > 10000) throw CommandError("the rate is between 1 and 10000");
               game.SetHeadlessFramesPerSecond(rate);
             }});
  table.Add({"timescale", "timescale X", "sets the game-time scale (0 pauses game time)", [&](const CommandArgs& args) {
               game.engine().clock().SetTimeScale(static_cast<float>(args.Number(0, 0, kHighestTimeScale)));
             }});
  table.Add({"state", "state", "prints the scene and its objects as one JSON line", [&](const CommandArgs&) {
               game.console().Print(DumpState(game.engine(), game.portals().local(), game.host().vr, &game.prefs()));
             }});
  table.Add({"quit", "quit", "quits", [&](const CommandArgs&) { game.app().Quit(); }});
  // The window replaces it with one that works.
  table.Add({"screenshot", "screenshot [FILE]", "saves what the window shows as a PNG file (window only)",
             [](const CommandArgs&) {
               throw CommandError("there is no window to take a picture of: the game runs headless");
             }});
  return table;
}

}  // namespace murk
