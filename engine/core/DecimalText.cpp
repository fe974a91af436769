/*
 * Screens text by its characters before strtof or strtod converts it, and formats a float by
 * trying growing precisions until the text reads back as the same value. Both directions lean on
 * the C library's own conversions.
 */
#include "engine/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Refuses what strtof would take but the format bars, such as spaces, '+', "inf" and hex. It
// checks characters more than order: "1.2.3" passes here and fails in Parse, where the conversion
// stops at the second point.
bool LooksDecimal(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  bool digit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-') {
      if (i != 0 && text[i - 1] != 'e' && text[i - 1] != 'E') return false;
    } else if (c != '.' && c != 'e' && c != 'E') {
      return false;
    }
  }
  return digit;
}

template <typename Number>
std::optional<Number> Parse(std::string_view text, Number (*convert)(const char*, char**)) {
  if (!LooksDecimal(text)) return std::nullopt;
  const std::string copy(text);
  char* stop = nullptr;
  errno = 0;
  const Number value = convert(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Printed(const char* format, int precision, double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, precision, value);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text, std::strtof); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text, std::strtod); }

std::string FormatShortest(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const int mostDigits = std::numeric_limits<float>::max_digits10;
  int precision = 0;
  std::string scientific;
  // Precision counts the digits after the point, so the last try has nine significant digits,
  // enough to tell any two floats apart.
  for (; precision < mostDigits; ++precision) {
    scientific = Printed("%.*e", precision, value);
    if (std::strtof(scientific.c_str(), nullptr) == value) break;
  }
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // 0.1 stops at "1e-01" with exponent -1, so one decimal gives "0.1"; 100000 gives "100000",
  // which loses to the shorter "1e+05".
  const std::string fixed = Printed("%.*f", precision > exponent ? precision - exponent : 0, value);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace engine
