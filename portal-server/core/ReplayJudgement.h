#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "portal-server/core/Verifier.h"

namespace portal {

// Why the verifier's report does not prove the score posted with the replay (its table and value), or
// nullopt when it does: the replay played out as recorded, untouched by developer commands, won, in a
// scene that counts on that table, with exactly that score.
std::optional<std::string> RefusalOf(const VerifierReport& report, int table, std::int32_t value);

}  // namespace portal
