#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"

namespace murk {

// murkhalls [--help] [--headless] [--data-dir DIR] [--seed N] [--platform desktop|android|web]
//           [--audio-file FILE.wav] [--portal URL|offline] [--level NAME=OTHER] [--exec FILE|-]
//           [--replay FILE | --timedemo FILE | --verify FILE] [+command args]...
struct Options {
  bool help = false;  // print the usage and quit
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  PlatformKind platform = PlatformKind::Desktop;
  // Set: the sound is mixed as on a device and written to this file, and headless frames keep to
  // the wall clock so the file holds what a player would have heard.
  std::optional<std::filesystem::path> audioFile;
  // The portal server's address (http or https), or "offline"; unset, settings/portal.txt decides.
  std::optional<std::string> portal;
  // Levels played instead of others, by name in levels/ ("main" = "open_room"): for test rooms.
  std::map<std::string, std::string, std::less<>> levels;
  // A replay to watch in the window, to play there as fast as it draws (its figures printed), or to
  // verify headless (one JSON line; the exit code says whether it reached the file's outcome).
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> timedemo;
  std::optional<std::filesystem::path> verify;
  // The store lives in memory only and nothing of it outlives the process (a replay played back).
  bool storeInMemory = false;
  std::vector<std::string> scripts;   // run in order, then the game quits; "-" reads standard input
  std::vector<std::string> commands;  // console lines, run after start-up
};

// Parses the command line; on a mistake returns nothing and says what was wrong in `problem`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& problem);
extern const char* const kUsage;
// The usage, then one line for each option with what it does: for --help.
extern const char* const kHelp;

}  // namespace murk
