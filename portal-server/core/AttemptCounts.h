#pragma once

#include <cstdint>
#include <string>

#include "portal-server/core/AttemptLimits.h"
#include "portal-server/core/SqlConnection.h"

namespace portal {

// The sign-in and account-creation counts over SQL, run inside the caller's write transaction so
// that a check and its count happen as one. Each counted try is a row that expires with its window.

AttemptVerdict ReserveSignInOn(SqlConnection& connection, const std::string& nameKey, const std::string& address,
                               const AttemptLimits& limits, std::int64_t now);
void ConfirmSignInOn(SqlConnection& connection, std::int64_t tryId, const std::string& nameKey, const std::string& address);
AttemptVerdict ReserveCreationOn(SqlConnection& connection, const std::string& address, const AttemptLimits& limits,
                                 std::int64_t now);

}  // namespace portal
