#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CommandTable.h"

namespace murk {

// The developer console: it reads a line's command and words and runs the command of that name,
// from the tables each part of the program registers beside its own code.
class Console {
 public:
  using Output = std::function<void(std::string_view)>;

  explicit Console(Output output);

  // A command of a name already taken takes its place.
  void Add(engine::Command command);
  void Add(const engine::CommandTable& table);
  // Runs one line; blank lines and `#` comments do nothing. False when the line failed.
  bool Execute(std::string_view line);
  // One line of output.
  void Print(std::string_view line);
  // An `error: ...` line; the console remembers that something failed.
  void Error(std::string_view message);
  bool failed() const { return failed_; }
  const std::map<std::string, engine::Command, std::less<>>& commands() const { return commands_; }
  // Prints to this console (what a command table is given for its lines).
  engine::CommandPrint printer() {
    return [this](std::string_view line) { Print(line); };
  }
  // Lines printed since the last group of checks, for `expect`: the newest, up to kRecentBytes of
  // memory (each line's string and text), so a long script without checks stays small.
  const std::deque<std::string>& recent() const { return recent_; }
  static constexpr std::size_t kRecentBytes = 1 << 20;
  // Where the lines being run come from ("FILE:LINE"), named in their errors; empty for typed lines.
  void SetPlace(std::string place) { place_ = std::move(place); }
  // Told each command that ran without an error, after it ran (the run's recorder).
  using RanListener = std::function<void(std::string_view name, const engine::CommandArgs& args)>;
  void SetRanListener(RanListener listener) { ranListener_ = std::move(listener); }
  // Someone else who sees every line as it goes out (the window's console); Unwatch with the id.
  int Watch(Output watcher);
  void Unwatch(int id);

 private:
  void Emit(std::string_view line);

  Output output_;
  std::vector<std::pair<int, Output>> watchers_;
  int nextWatcher_ = 0;
  std::map<std::string, engine::Command, std::less<>> commands_;
  std::deque<std::string> recent_;
  std::size_t recentBytes_ = 0;
  std::string place_;
  RanListener ranListener_;
  bool failed_ = false;
  bool afterCheck_ = false;
};

}  // namespace murk
