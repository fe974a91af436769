#pragma once

#include <string_view>
#include <vector>

namespace portal {

// The pieces of `text` between `separator`s, empty ones too; none for an empty text.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace portal
