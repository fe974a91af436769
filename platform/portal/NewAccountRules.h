#pragma once

#include <string>
#include <string_view>

namespace murk {

// The portal's rules for a new account (docs/PORTAL.md): a name of 3 to 20 ASCII letters, digits,
// `_` or `-`; a password of 8 to 128 bytes without control characters. Empty when both keep them,
// else the first rule broken, said for the player.
std::string NewAccountProblem(std::string_view name, std::string_view password);

}  // namespace murk
