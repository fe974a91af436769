#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace murk {

// The menu links' web addresses by link name, as the game's settings give them.
using LinkAddresses = std::map<std::string, std::string, std::less<>>;

// Whether a settings value is an http or https address.
bool IsWebAddress(std::string_view address);

// Reads a links file: one link a line, "NAME ADDRESS"; a line that starts with `#` is a comment.
// Only http and https addresses are kept. Each fault gets one `menu:` line on `log` and is left
// out, so its link control is switched off: a missing or unreadable file (one line for all), a
// malformed line, an address of another kind, and each wanted link that the file does not give.
LinkAddresses ReadLinkSettings(const std::filesystem::path& file, std::span<const std::string_view> wanted,
                               const std::function<void(std::string_view)>& log);

}  // namespace murk
