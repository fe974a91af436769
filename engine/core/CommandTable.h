#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CommandArgs.h"

namespace engine {

// A console command: its name, its usage line and the one-line description `help` shows, and what
// it does with the words after its name (a CommandError ends it with an error line).
struct Command {
  std::string name;
  std::string usage;
  std::string description;
  std::function<void(const CommandArgs&)> run;
  // A check (`expect`) reads the lines printed since the last check group; the next non-check
  // command starts a new group.
  bool check = false;
};

// Where a command's lines go: the console's output.
using CommandPrint = std::function<void(std::string_view line)>;

// The commands one part of the program offers, made beside its code; the console takes them all.
class CommandTable {
 public:
  CommandTable& Add(Command command) {
    commands_.push_back(std::move(command));
    return *this;
  }
  // The command of that name, or none.
  const Command* Find(std::string_view name) const {
    for (const Command& command : commands_)
      if (command.name == name) return &command;
    return nullptr;
  }
  std::vector<Command>::const_iterator begin() const { return commands_.begin(); }
  std::vector<Command>::const_iterator end() const { return commands_.end(); }

 private:
  std::vector<Command> commands_;
};

}  // namespace engine
