#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A command's words after its name. Reading a word that is missing or malformed ends the command
// with a CommandError.
class CommandArgs {
 public:
  CommandArgs(std::vector<std::string> words, std::string rest) : words_(std::move(words)), rest_(std::move(rest)) {}
  std::size_t size() const { return words_.size(); }
  const std::string& Word(std::size_t index) const;
  int Int(std::size_t index) const;
  double Number(std::size_t index) const;
  // A number from `lowest` to `highest`; anything else (an overflowing 1e300 included) is an error.
  double Number(std::size_t index, double lowest, double highest) const;
  // Everything after the command name, as typed.
  const std::string& rest() const { return rest_; }

 private:
  std::vector<std::string> words_;
  std::string rest_;
};

// Ends a command with an `error: ...` line that says what was wrong.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
