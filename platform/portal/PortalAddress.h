#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murk {

// A portal server's address as the client uses it: "http://" or "https://", a host, an optional
// port and path, nothing that could end or change a request (blanks, control characters, a query
// or a fragment); trailing slashes dropped. Nothing for anything else.
std::optional<std::string> PortalBaseAddress(std::string_view address);

}  // namespace murk
