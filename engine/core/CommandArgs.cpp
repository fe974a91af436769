/*
 * Turns a command's words into checked values; each reader goes through Word, so a missing
 * argument fails the same way for all.
 */
#include "engine/core/CommandArgs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

const std::string& CommandArgs::Word(std::size_t index) const {
  if (index >= words_.size()) throw CommandError("missing argument " + std::to_string(index + 1));
  return words_[index];
}

int CommandArgs::Int(std::size_t index) const {
  const std::string& word = Word(index);
  int value = 0;
  const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (problem == std::errc::result_out_of_range) throw CommandError("out of range: " + word);
  // from_chars stops at the first character it can't use, so `12x` shows only in where it ended.
  if (problem != std::errc() || end != word.data() + word.size()) throw CommandError("not a whole number: " + word);
  return value;
}

double CommandArgs::Number(std::size_t index, double lowest, double highest) const {
  const double value = Number(index);
  // NaN would pass both comparisons, but the plain Number has already refused it.
  if (value < lowest || value > highest) {
    std::ostringstream range;
    range << "out of range: " << Word(index) << " is not from " << lowest << " to " << highest;
    throw CommandError(range.str());
  }
  return value;
}

double CommandArgs::Number(std::size_t index) const {
  const std::string& word = Word(index);
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // An empty word ends where it starts, so the end check alone would let it read as 0; `1e999`
  // becomes infinity and is refused.
  if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value))
    throw CommandError("not a number: " + word);
  return value;
}

}  // namespace engine
