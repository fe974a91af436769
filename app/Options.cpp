/*
 * Turns the command line into an Options value in one pass from left to right. ParseOptions
 * recognises each argument and fetches its value, while the helpers above it check a single text
 * each and report failure by returning nothing or false. The first mistake ends the pass with a
 * message in `problem`, so a caller never receives half-filled options. A repeated option replaces
 * its earlier value, except that scripts, console commands and levels of different names add up.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/portal/PortalAddress.h"

namespace murk {

// Neither text is derived from the parser, so an option added to ParseOptions has to be written
// into them by hand.
const char* const kUsage =
    "usage: murkhalls [--help] [--headless] [--data-dir DIR] [--seed N] [--platform desktop|android|web]\n"
    "                 [--audio-file FILE.wav] [--portal URL|offline] [--level NAME=OTHER] [--exec FILE|-]\n"
    "                 [--replay FILE | --timedemo FILE | --verify FILE] [+command args]...";

const char* const kHelp =
    "Options:\n"
    "  --help, -h             print this help and quit\n"
    "  --headless             no window: the developer console on standard input (or the scripts given)\n"
    "  --data-dir DIR         the folder of the store, screenshots and caches (default: $XDG_DATA_HOME/murkhalls,\n"
    "                         else ~/.local/share/murkhalls)\n"
    "  --seed N               the random seed: runs with the same seed and input play alike\n"
    "  --platform NAME        play as on desktop, android or web (their settings and controls)\n"
    "  --audio-file FILE.wav  mix the sound as a device would and write it to FILE; headless frames keep\n"
    "                         to the wall clock\n"
    "  --portal URL|offline   the portal server to talk to (http or https), or none; unset: settings/portal.txt\n"
    "  --level NAME=OTHER     play levels/OTHER.level wherever the game plays levels/NAME.level (main=open_room)\n"
    "  --exec FILE|-          run a console script (- reads standard input), then quit; may be repeated\n"
    "  +command args          run a console line after start-up (docs/CONSOLE.md lists the commands)";

namespace {

// The match is exact, capitals included: "Web" is refused.
std::optional<PlatformKind> ParsePlatform(const std::string& name) {
  if (name == "desktop") return PlatformKind::Desktop;
  if (name == "android") return PlatformKind::Android;
  if (name == "web") return PlatformKind::Web;
  return std::nullopt;
}

template <typename Number>
std::optional<Number> WholeNumber(const std::string& text) {
  Number number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number. For "12x" parsing stops at the x, short of the end, and
  // gives nothing; empty text and a value too large for the type come back as errors. from_chars
  // takes no leading space or plus sign either.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// A seed is only bits: a negative number stands for its two's complement.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  // Unsigned goes first, as seeds above 9223372036854775807 fit only there. "-1" fails that and is
  // read as signed, which gives the seed 18446744073709551615.
  if (const auto seed = WholeNumber<std::uint64_t>(text)) return seed;
  if (const auto seed = WholeNumber<std::int64_t>(text)) return static_cast<std::uint64_t>(*seed);
  return std::nullopt;
}

// A level's name: letters, digits, '_' and '-' only, so it names a file in levels/ and nothing else.
bool IsLevelName(std::string_view name) {
  // The cast matters for bytes above 127: where char is signed they are negative, and isalnum is
  // undefined for such values.
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Splits at the first '='. A second one ends up in the other name and is refused there: "a=b=c"
// gives "a" and "b=c". The options are touched only once both names pass, and a NAME given again
// takes the later level.
bool ParseLevel(const std::string& text, Options& options) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  const std::string name = text.substr(0, equals);
  const std::string other = text.substr(equals + 1);
  if (!IsLevelName(name) || !IsLevelName(other)) return false;
  options.levels[name] = other;
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& problem) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves the loop's own index on, so the value is not read again as an argument. It is taken
    // whatever it looks like, which lets "--seed -5" work but also makes "--data-dir --headless"
    // name a folder. `argument` still refers to the option itself after the step.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= arguments.size()) {
        problem = argument + " needs a value";
        return nullptr;
      }
      return &arguments[++i];
    };
    if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--data-dir") {
      const std::string* dir = value();
      if (!dir) return std::nullopt;
      // An empty path would still count as set, so the default folder would not step in and the
      // game's files would land relative to the working directory.
      if (dir->empty()) {
        problem = "--data-dir needs a folder, not an empty name";
        return std::nullopt;
      }
      options.dataDir = *dir;
    } else if (argument == "--seed") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      options.seed = ParseSeed(*text);
      if (!options.seed) {
        problem = "--seed needs a whole number from -9223372036854775808 to 18446744073709551615, not \"" + *text + "\"";
        return std::nullopt;
      }
    } else if (argument == "--platform") {
      const std::string* name = value();
      if (!name) return std::nullopt;
      const auto platform = ParsePlatform(*name);
      if (!platform) {
        problem = "--platform is desktop, android or web, not \"" + *name + "\"";
        return std::nullopt;
      }
      options.platform = *platform;
    } else if (argument == "--audio-file") {
      const std::string* file = value();
      if (!file) return std::nullopt;
      options.audioFile = *file;
    } else if (argument == "--portal") {
      const std::string* address = value();
      if (!address) return std::nullopt;
      // "offline" is kept as typed; for anything else the stored text is what PortalBaseAddress
      // returns, not what was typed.
      const auto base = *address == "offline" ? std::optional<std::string>(*address) : PortalBaseAddress(*address);
      if (!base) {
        problem = "--portal is an http or https address, or offline, not \"" + *address + "\"";
        return std::nullopt;
      }
      options.portal = *base;
    } else if (argument == "--level") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (!ParseLevel(*text, options)) {
        problem = "--level is NAME=OTHER, two level names of letters, digits, _ and -, not \"" + *text + "\"";
        return std::nullopt;
      }
    } else if (argument == "--replay" || argument == "--timedemo" || argument == "--verify") {
      // The three differ only in where the file goes: the conditional below picks the member
      // itself, and the assignment writes to it.
      const std::string* file = value();
      if (!file) return std::nullopt;
      (argument == "--replay" ? options.replay : argument == "--timedemo" ? options.timedemo : options.verify) = *file;
    } else if (argument == "--exec") {
      const std::string* file = value();
      if (!file) return std::nullopt;
      options.scripts.push_back(*file);
    } else if (argument.size() > 1 && argument[0] == '+') {
      // Starts a new console line without its plus sign. A lone "+" is too short to start one.
      options.commands.push_back(argument.substr(1));
    } else if (!options.commands.empty() && argument[0] != '-') {
      // Words after a command join its line with one space, so `+frames 10` becomes "frames 10".
      // This goes on after an option in between: `+frames 10 --headless 5` gives "frames 10 5". A
      // word starting with '-' never joins; inside a command it must be quoted together with it,
      // as in "+teleport -1".
      options.commands.back() += " " + argument;
    } else {
      // Reached by unknown dash options, and by bare words that come before the first command.
      problem = "unknown argument \"" + argument + "\"";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace murk
