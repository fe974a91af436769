#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal numbers to and from text, written once for every build: the web build's C++ library has
// no floating-point std::from_chars / std::to_chars, and the store, console and level files must read
// and write numbers the same way everywhere. Never depends on the locale.

// Digits with an optional leading '-', a '.' and an exponent ("-1.5", "2e3"); nothing else, not even
// spaces, '+', "inf" or hex. Out of float's range: empty.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that reads back as the same float, fixed or scientific whichever is shorter
// (fixed on a tie), as std::to_chars writes it: "0.1", "1e+05", "123456", "-0", "inf", "nan".
std::string FormatShortest(float value);

}  // namespace engine
