/*
 * Writes a small shell script to the temporary directory on the first call and hands out its path.
 * The script takes the replay as its second argument, and that file's whole text chooses what it
 * does.
 */
#include "StandInVerifier.h"  // beside it: two test binaries build it

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace portal::testing {

std::string StandInVerifier() {
  // The static runs the lambda once, so later calls in this process share one script; the process
  // id keeps two test binaries apart.
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / ("murk-stand-in-verifier-" + std::to_string(getpid()));
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable.
    std::ofstream(file) << "#!/bin/sh\n"
                           "case \"$(cat \"$2\")\" in\n"
                           "  sleep) sleep 30 ;;\n"
                           "  crash) kill -SEGV $$ ;;\n"
                           "  where) printf '{\"home\":\"%s\",\"secret\":\"%s\",\"networks\":\"%s\"}\\n' \"$HOME\" "
                           "\"$MURK_TEST_SECRET\" \"$(tail -n +3 /proc/net/dev | cut -d: -f1 | tr -d ' \\n')\" ;;\n"
                           "  slow*) sleep 2; sed 's/^slow//' \"$2\" ;;\n"
                           "  *) cat \"$2\" ;;\n"
                           "esac\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file.string();
  }();
  return path;
}

nlohmann::json StandInReport(int score, int table, bool won) {
  return {{"matches", true},
          {"developer", false},
          {"table", table},
          {"reached", {{"won", won}, {"timeLeft", 12.5}, {"score", score}, {"trophies", nlohmann::json::array()}}}};
}

}  // namespace portal::testing
