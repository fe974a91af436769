/*
 * Turns a line of text into a call of the command registered under its first word, and sends
 * output and errors to the main output first, then to the watchers. Printed lines are also kept in
 * a bounded queue that the check commands search. That queue lives across a row of checks and is
 * emptied by the first other command after them.
 */
#include "app/console/Console.h"

namespace murk {
namespace {

// What a kept line holds in memory: its string and its text (short ones sit inside the string).
std::size_t MemoryOf(const std::string& line) { return sizeof(std::string) + line.capacity() + 1; }

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Words split at blanks; "double quotes" keep blanks inside a word.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : text) {
    if (c == '"') {
      // A quote opens a word even with nothing inside, so `""` gives an empty word, and `a "b c"d`
      // gives `a` and `b cd`. An unclosed quote runs to the end of the text.
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no promised content, so it is emptied before the next word.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace

Console::Console(Output output) : output_(std::move(output)) {}

void Console::Add(engine::Command command) {
  std::string name = command.name;
  commands_[std::move(name)] = std::move(command);
}

void Console::Add(const engine::CommandTable& table) {
  for (const engine::Command& command : table) Add(command);
}

bool Console::Execute(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == '#') return true;
  const std::size_t nameEnd = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, nameEnd);
  const std::string rest(nameEnd == std::string_view::npos ? std::string_view() : Trim(line.substr(nameEnd)));
  const auto found = commands_.find(name);
  if (found == commands_.end()) {
    Error("unknown command \"" + std::string(name) + "\" (try help)");
    return false;
  }
  // After `echo a`, `expect a`, `expect-not b`, both checks see `a`; a following `echo c` clears
  // it before running, so its own line is kept.
  if (!found->second.check && afterCheck_) {
    recent_.clear();
    recentBytes_ = 0;
  }
  afterCheck_ = found->second.check;
  try {
    const engine::CommandArgs args(SplitWords(rest), rest);
    found->second.run(args);
    if (ranListener_) ranListener_(name, args);
  } catch (const std::exception& problem) {
    Error(std::string(name) + ": " + problem.what() + " (usage: " + found->second.usage + ")");
    return false;
  }
  return true;
}

void Console::Print(std::string_view line) {
  recentBytes_ += MemoryOf(recent_.emplace_back(line));
  // The newest line stays, however long.
  while (recentBytes_ > kRecentBytes && recent_.size() > 1) {
    // Kept lines are never altered, so this subtracts exactly what was added for the line.
    recentBytes_ -= MemoryOf(recent_.front());
    recent_.pop_front();
  }
  Emit(line);
}

void Console::Error(std::string_view message) {
  // Not kept for `expect`: a check must not find its own complaint.
  failed_ = true;
  Emit("error: " + (place_.empty() ? std::string() : place_ + ": ") + std::string(message));
}

int Console::Watch(Output watcher) {
  watchers_.emplace_back(nextWatcher_, std::move(watcher));
  return nextWatcher_++;
}

void Console::Unwatch(int id) {
  std::erase_if(watchers_, [id](const auto& watcher) { return watcher.first == id; });
}

void Console::Emit(std::string_view line) {
  output_(line);
  for (const auto& [id, watcher] : watchers_) watcher(line);
}

}  // namespace murk
