#pragma once

#include <string_view>

namespace murk {

// Only web addresses may be opened: http or https, with a host, and no spaces or control characters.
bool IsOpenableAddress(std::string_view address);

}  // namespace murk
