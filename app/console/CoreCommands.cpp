/*
 * Registers the commands that drive a headless game line by line: stepping frames, changing the
 * scene and the time scale, reading and writing the store, and checking what was printed. The
 * handlers are small lambdas that leave the longer work to the helpers above them. A helper throws
 * CommandError to refuse its arguments, and Execute turns that into an error line; Expect reports
 * through Console::Error instead. What state, prefs and echo write goes through Console::Print,
 * which is where the checks find it.
 */
#include "app/console/CoreCommands.h"

#include "platform/VrDisplay.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>

#include "app/Game.h"
#include "app/PortalClients.h"
#include "app/console/StateDump.h"
#include "engine/core/DecimalText.h"
#include "platform/Prefs.h"

namespace murk {
namespace {

// Game time faster than this only skips what a run does.
constexpr double kHighestTimeScale = 100;
// The description of `audio` names this default too; change both together.
constexpr double kSoundWaitSeconds = 60;

// The visitor needs an overload for each alternative of the entry's variant, or this does not
// compile. An int 3 under the key level prints as level = 3 (int).
std::string FormatEntry(const PrefEntry& entry) {
  struct Formatter {
    std::string operator()(std::int32_t value) const { return std::to_string(value) + " (int)"; }
    std::string operator()(float value) const { return engine::FormatShortest(value) + " (float)"; }
    std::string operator()(const std::string& value) const { return "\"" + value + "\" (text)"; }
  };
  return entry.key + " = " + std::visit(Formatter{}, entry.value);
}

// Word 0 is the action, so key, value and type are words 1 to 3. The type is read before anything
// is stored: a line without it changes nothing.
void PrefsSet(Prefs& prefs, const CommandArgs& args) {
  const std::string& key = args.Word(1);
  const std::string& type = args.Word(3);
  if (type == "int") {
    prefs.SetInt(key, args.Int(2));
  } else if (type == "float") {
    // Converting a double beyond float's range is undefined, so the limits are checked before the
    // cast.
    prefs.SetFloat(key, static_cast<float>(args.Number(2, -FLT_MAX, FLT_MAX)));
  } else if (type == "text") {
    // A value with blanks needs double quotes, or its second word is taken for the type.
    prefs.SetString(key, args.Word(2));
  } else {
    throw CommandError("the type is int, float or text, not " + type);
  }
}

void PrefsCommand(Console& console, Prefs& prefs, const CommandArgs& args) {
  const std::string& action = args.Word(0);
  if (action == "set") {
    PrefsSet(prefs, args);
  } else if (action == "get") {
    // The entries of List carry the type that FormatEntry prints. A key that is not stored gets an
    // answer, not an error.
    const std::string& key = args.Word(1);
    bool found = false;
    for (const PrefEntry& entry : prefs.List())
      if (entry.key == key) console.Print(FormatEntry(entry)), found = true;
    if (!found) console.Print(key + " is not stored");
  } else if (action == "list") {
    for (const PrefEntry& entry : prefs.List()) console.Print(FormatEntry(entry));
  } else if (action == "clear") {
    prefs.DeleteAll();
  } else {
    throw CommandError("unknown action " + action);
  }
}

long FramesFor(const CommandArgs& args) {
  const int frames = args.Int(0);
  // Int accepts a minus sign, so the sign is checked here; 0 passes.
  if (frames < 0) throw CommandError("frames cannot be negative");
  return frames;
}

void RunFor(Game& game, const CommandArgs& args) {
  // At a frame time of 1/60 s, 0.51 s is 30.6 frames and becomes 31. Where a quotient that should
  // be 6 comes out a hair above it, the 1e-9 keeps ceil from adding a seventh frame.
  const double seconds = args.Number(0, 0, kLongestRunSeconds);
  // Whole headless frames until the real time has passed; a tiny tolerance absorbs rounding.
  game.StepFrames(static_cast<long>(std::ceil(seconds / game.headlessFrameTime() - 1e-9)));
}

// Frames go on until the sound has every clip; the clips are made on the side at their own pace.
void WaitForSounds(Game& game, const CommandArgs& args) {
  if (args.Word(0) != "wait") throw CommandError("audio: the one action is wait");
  // These are real seconds, not game time. With 0 the first frame below still runs, and the wait
  // fails only if clips are left after it.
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
  // A refused name throws before the time scale is touched.
  if (!game.engine().scenes().RequestLoad(name)) throw CommandError("no such scene");
  game.engine().clock().SetTimeScale(1);
}

// Looks for the whole rest of the line inside the kept lines, so double quotes in TEXT count as
// characters to find. Without TEXT the empty string matches any kept line.
void Expect(Console& console, const CommandArgs& args, bool wanted) {
  const std::string& text = args.rest();
  bool seen = false;
  for (const std::string& line : console.recent()) seen |= line.find(text) != std::string::npos;
  if (seen != wanted)
    console.Error((wanted ? "expected a line with \"" : "expected no line with \"") + text + "\"");
}

}  // namespace

// The handlers keep references to both arguments, so the console and the game must outlive any
// call of these commands.
void AddCoreCommands(Console& console, Game& game) {
  console.Add({"scene", "scene NAME", "loads the scene NAME as the game's own scene change does",
               [&](const CommandArgs& args) { LoadScene(game, args.rest()); }});
  console.Add({"frames", "frames N", "steps N frames at the headless frame time",
               [&](const CommandArgs& args) { game.StepFrames(FramesFor(args)); }});
  console.Add({"run", "run SECONDS", "steps frames until SECONDS of real time have passed",
               [&](const CommandArgs& args) { RunFor(game, args); }});
  console.Add({"audio", "audio wait [SECONDS]",
               "steps frames until the sound has made every clip (at most SECONDS of real time, 60 by default)",
               [&](const CommandArgs& args) { WaitForSounds(game, args); }});
  console.Add({"fps", "fps N", "sets the headless frame rate (default 60)", [&](const CommandArgs& args) {
                 const double rate = args.Number(0);
                 // Together with kLongestRunSeconds the upper limit bounds a run: 86400 s at 10000
                 // frames a second is 864 million frames, which still fits a 32-bit long.
                 if (rate < 1 || rate > 10000) throw CommandError("the rate is between 1 and 10000");
                 game.SetHeadlessFramesPerSecond(rate);
               }});
  console.Add({"timescale", "timescale X", "sets the game-time scale (0 pauses game time)",
               [&](const CommandArgs& args) {
                 game.engine().clock().SetTimeScale(static_cast<float>(args.Number(0, 0, kHighestTimeScale)));
               }});
  console.Add({"prefs", "prefs set KEY VALUE int|float|text | get KEY | list | clear",
               "reads and writes the store",
               [&](const CommandArgs& args) { PrefsCommand(console, game.prefs(), args); }});
  console.Add({"state", "state", "prints the scene and its objects as one JSON line",
               [&](const CommandArgs&) {
                 // Printed as a single line, so a later `expect` can look for a piece of it.
                 console.Print(DumpState(game.engine(), game.portals().local(), game.host().vr, &game.prefs()));
               }});
  console.Add({"echo", "echo TEXT", "prints TEXT", [&](const CommandArgs& args) { console.Print(args.rest()); }});
  // The trailing true sets Command::check, so consecutive checks search the same group of lines.
  console.Add({"expect", "expect TEXT", "fails unless a line printed since the last expects holds TEXT",
               [&](const CommandArgs& args) { Expect(console, args, true); }, true});
  console.Add({"expect-not", "expect-not TEXT", "fails if a line printed since the last expects holds TEXT",
               [&](const CommandArgs& args) { Expect(console, args, false); }, true});
  // The map is ordered by name, so the list comes out sorted.
  console.Add({"help", "help", "lists every command with a one-line description", [&](const CommandArgs&) {
                 for (const auto& [name, command] : console.commands())
                   console.Print(command.usage + " - " + command.description);
               }});
  console.Add({"quit", "quit", "quits", [&](const CommandArgs&) { game.app().Quit(); }});
  // The window replaces it with one that works.
  console.Add({"screenshot", "screenshot [FILE]", "saves what the window shows as a PNG file (window only)",
               [](const CommandArgs&) { throw CommandError("there is no window to take a picture of: the game runs headless"); }});
}

}  // namespace murk
