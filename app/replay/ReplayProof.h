#pragma once

#include <cstdint>
#include <string>

#include "app/replay/ReplayShelf.h"
#include "platform/portal/http/HttpPortal.h"

namespace murk {

// The kept replay that proves a score to the portal: a won run on that table, untouched by developer
// commands, that reached exactly `value` (the newest such run, found by the last runs' names, else the
// table's best, the one file opened to see). None kept: the score is sent without one, as one kept
// before replays were; held back when only runs a developer command changed reached it.
HttpPortal::ScoreProof ReplayProof(const ReplayShelf& shelf, int table, std::int32_t value);

}  // namespace murk
