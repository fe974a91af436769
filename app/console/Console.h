#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace murk {

// A command's words after its name. Reading a word that is missing or malformed ends the command
// with an `error: ...` line.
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

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The developer console: typed commands, each with a usage line and a one-line description.
class Console {
 public:
  using Handler = std::function<void(const CommandArgs&)>;
  using Output = std::function<void(std::string_view)>;
  struct Command {
    std::string name;
    std::string usage;
    std::string description;
    Handler run;
    // A check (`expect`) reads the lines printed since the last check group; the next non-check
    // command starts a new group.
    bool check = false;
  };

  explicit Console(Output output);

  void Add(Command command);
  // Runs one line; blank lines and `#` comments do nothing. False when the line failed.
  bool Execute(std::string_view line);
  // One line of output.
  void Print(std::string_view line);
  // An `error: ...` line; the console remembers that something failed.
  void Error(std::string_view message);
  bool failed() const { return failed_; }
  const std::map<std::string, Command, std::less<>>& commands() const { return commands_; }
  // Lines printed since the last group of checks, for `expect`: the newest, up to kRecentBytes of
  // memory (each line's string and text), so a long script without checks stays small.
  const std::deque<std::string>& recent() const { return recent_; }
  static constexpr std::size_t kRecentBytes = 1 << 20;
  // Where the lines being run come from ("FILE:LINE"), named in their errors; empty for typed lines.
  void SetPlace(std::string place) { place_ = std::move(place); }
  // Told each command that ran without an error, after it ran (the run's recorder).
  using RanListener = std::function<void(std::string_view name, const CommandArgs& args)>;
  void SetRanListener(RanListener listener) { ranListener_ = std::move(listener); }
  // Someone else who sees every line as it goes out (the window's console); Unwatch with the id.
  int Watch(Output watcher);
  void Unwatch(int id);

 private:
  void Emit(std::string_view line);

  Output output_;
  std::vector<std::pair<int, Output>> watchers_;
  int nextWatcher_ = 0;
  std::map<std::string, Command, std::less<>> commands_;
  std::deque<std::string> recent_;
  std::size_t recentBytes_ = 0;
  std::string place_;
  RanListener ranListener_;
  bool failed_ = false;
  bool afterCheck_ = false;
};

}  // namespace murk
