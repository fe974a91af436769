#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace murk {

// The game's own settings by name, as a settings file gives them.
using NamedSettings = std::map<std::string, std::string, std::less<>>;

// Reads a settings file: one setting a line, "NAME VALUE" (the value one word); a line that starts
// with `#` is a comment. A malformed line gets one line on `log`, starting with `module`, and is
// left out. A missing, unreadable or oversized file gives nothing (and no log line: the caller says
// what that costs).
std::optional<NamedSettings> ReadSettingsFile(const std::filesystem::path& file, std::string_view module,
                                              const std::function<void(std::string_view)>& log);

// A whole number setting from `min` to `max`; a missing one keeps `fallback`, a bad one too, with a log line.
long SettingNumber(const NamedSettings& settings, std::string_view name, long fallback, long min, long max,
                   std::string_view module, const std::function<void(std::string_view)>& log);

// A decimal number setting from `min` to `max`, under the same rules.
float SettingDecimal(const NamedSettings& settings, std::string_view name, float fallback, float min, float max,
                     std::string_view module, const std::function<void(std::string_view)>& log);

}  // namespace murk
