/*
 * Reads NAME VALUE lines into a map of texts, and turns single entries into numbers when a caller
 * asks for them. Loading checks only the shape of a line; type and range are checked at the
 * lookup, so a bad number is logged there, each time it is asked for.
 */
#include "platform/SettingsFile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/core/DecimalText.h"

namespace murk {
namespace {

// A settings file is a few lines; anything much bigger is not one.
constexpr std::uintmax_t kMostBytes = 64 * 1024;

}  // namespace

std::optional<NamedSettings> ReadSettingsFile(const std::filesystem::path& file, std::string_view module,
                                              const std::function<void(std::string_view)>& log) {
  std::error_code problem;
  const std::uintmax_t size = std::filesystem::file_size(file, problem);
  std::ifstream lines(file);
  // With an error code, file_size reports a missing file through problem instead of throwing. A
  // file of exactly 65536 bytes is still read.
  if (problem || !lines || size > kMostBytes) return std::nullopt;
  NamedSettings settings;
  std::string line;
  // Blank and comment lines count too, so the number logged is the line's real place in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string name, value, extra;
    if (!(words >> name) || name.front() == '#') continue;
    // Exactly two words make a setting: "speed 5 fast" is logged and dropped, and so is a line
    // with a comment after its value. A name given twice keeps its last value.
    if (!(words >> value) || (words >> extra))
      log(std::string(module) + ": " + file.string() + " line " + std::to_string(number) + ": a setting is NAME VALUE");
    else
      settings[name] = value;
  }
  return settings;
}

long SettingNumber(const NamedSettings& settings, std::string_view name, long fallback, long min, long max,
                   std::string_view module, const std::function<void(std::string_view)>& log) {
  const auto found = settings.find(name);
  if (found == settings.end()) return fallback;
  const std::string& text = found->second;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end check is what refuses
  // "12ms", which parses as 12. Overflow comes back as an error.
  if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max) return value;
  log(std::string(module) + ": the setting " + std::string(name) + " must be a whole number from " +
      std::to_string(min) + " to " + std::to_string(max) + ", not \"" + text + "\"; it stays " + std::to_string(fallback));
  return fallback;
}

float SettingDecimal(const NamedSettings& settings, std::string_view name, float fallback, float min, float max,
                     std::string_view module, const std::function<void(std::string_view)>& log) {
  const auto found = settings.find(name);
  if (found == settings.end()) return fallback;
  const std::optional<float> value = engine::ParseFloat(found->second);
  // A NaN fails both comparisons and so ends in the fallback too.
  if (value && *value >= min && *value <= max) return *value;
  log(std::string(module) + ": the setting " + std::string(name) + " must be a number from " +
      engine::FormatShortest(min) + " to " + engine::FormatShortest(max) + ", not \"" + found->second +
      "\"; it stays " + engine::FormatShortest(fallback));
  return fallback;
}

}  // namespace murk
