/*
 * Builds the table of commands that print text, list the registered commands and check the lines
 * the console has kept. The handlers hold the console by reference, so it must outlive them.
 */
#include "app/console/ConsoleCommands.h"

#include "app/console/Console.h"

namespace murk {
namespace {

using engine::CommandArgs;

void Expect(Console& console, const CommandArgs& args, bool wanted) {
  const std::string& text = args.rest();
  bool seen = false;
  // A plain substring search: `expect-not foo` fails on a line with `food`, and an empty text is
  // found in any kept line.
  for (const std::string& line : console.recent()) seen |= line.find(text) != std::string::npos;
  if (seen != wanted)
    console.Error((wanted ? "expected a line with \"" : "expected no line with \"") + text + "\"");
}

}  // namespace

engine::CommandTable ConsoleCommands(Console& console) {
  engine::CommandTable table;
  table.Add({"echo", "echo TEXT", "prints TEXT", [&](const CommandArgs& args) { console.Print(args.rest()); }});
  // The closing `true` marks a check, which lets several in a row search the same lines.
  table.Add({"expect", "expect TEXT", "fails unless a line printed since the last expects holds TEXT",
             [&](const CommandArgs& args) { Expect(console, args, true); }, true});
  table.Add({"expect-not", "expect-not TEXT", "fails if a line printed since the last expects holds TEXT",
             [&](const CommandArgs& args) { Expect(console, args, false); }, true});
  table.Add({"help", "help", "lists every command with a one-line description", [&](const CommandArgs&) {
               for (const auto& [name, command] : console.commands())
                 console.Print(command.usage + " - " + command.description);
             }});
  return table;
}

}  // namespace murk
