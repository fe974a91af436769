#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "portal-server/core/Verifier.h"

namespace portal {

// Why the verifier's report does not prove the score posted with the replay (its table and value), or
// nullopt when it does: the replay played out as recorded, untouched by developer commands, won, on the
// table the verifier names for the run, with exactly that score.
std::optional<std::string> RefusalOf(const VerifierReport& report, int table, std::int32_t value);

}  // namespace portal
