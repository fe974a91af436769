#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace portal {

// Standard base64 with padding (RFC 4648), as a replay travels in a JSON body and rests in a TEXT column.
std::string ToBase64(std::string_view bytes);
// nullopt for anything but well-formed base64.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace portal
