/*
 * Picks the folder from the environment on each call, without creating it or checking that it
 * exists; an empty variable counts as unset.
 */
#include "platform/sqlite/DataDir.h"

#include <cstdlib>

namespace murk {

std::filesystem::path DefaultDataDir() {
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && data_home[0] == '/') {
    return std::filesystem::path(data_home) / "murkhalls";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "murkhalls";
  }
  return std::filesystem::path(".") / "murkhalls-data";
}

}  // namespace murk
