#pragma once

#include <filesystem>

#include "app/console/Console.h"

namespace murk {

// `murkhalls --verify FILE`: plays the replay headless (no window, sound or network, a store of
// its own in a private temporary folder) and prints one JSON line: the outcome reached, the file's,
// whether they match, and why not when the replay could not be played. 0 only when they match.
int VerifyReplay(const std::filesystem::path& file, const Console::Output& print);

}  // namespace murk
