#pragma once

#include <filesystem>

namespace murk {

// Where the game keeps its files: $XDG_DATA_HOME/murkhalls, else $HOME/.local/share/murkhalls,
// else ./murkhalls-data. A relative $XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
std::filesystem::path DefaultDataDir();

}  // namespace murk
