#pragma once

#include <cstdint>
#include <string>

#include "app/replay/ReplayShelf.h"

namespace murk {

// The bytes of a kept replay that proves a score to the portal: a won run on that table, untouched by
// developer commands, that reached exactly `value` (the newest such run, else the table's best). Empty
// when none is kept: the score is then sent without one, as one kept before replays were.
std::string ReplayProof(const ReplayShelf& shelf, int table, std::int32_t value);

}  // namespace murk
