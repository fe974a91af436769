/*
 * Carries out the `prefs` command on the store. The table built at the end routes each call to one
 * dispatcher, which picks the action by its first word and leaves `set` to a helper that parses by
 * type. Results go to the given printer; an unknown action or type is thrown as a CommandError.
 */
#include "platform/PrefsCommands.h"

#include <cfloat>
#include <variant>

#include "engine/core/DecimalText.h"
#include "platform/Prefs.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

std::string FormatEntry(const PrefEntry& entry) {
  struct Formatter {
    std::string operator()(std::int32_t value) const { return std::to_string(value) + " (int)"; }
    std::string operator()(float value) const { return engine::FormatShortest(value) + " (float)"; }
    std::string operator()(const std::string& value) const { return "\"" + value + "\" (text)"; }
  };
  return entry.key + " = " + std::visit(Formatter{}, entry.value);
}

// The type word follows the value but is read first, since it decides how the value is parsed; an
// unknown type throws before anything is written.
void PrefsSet(Prefs& prefs, const CommandArgs& args) {
  const std::string& key = args.Word(1);
  const std::string& type = args.Word(3);
  if (type == "int") {
    prefs.SetInt(key, args.Int(2));
  } else if (type == "float") {
    prefs.SetFloat(key, static_cast<float>(args.Number(2, -FLT_MAX, FLT_MAX)));
  } else if (type == "text") {
    prefs.SetString(key, args.Word(2));
  } else {
    throw CommandError("the type is int, float or text, not " + type);
  }
}

void PrefsCommand(const engine::CommandPrint& print, Prefs& prefs, const CommandArgs& args) {
  const std::string& action = args.Word(0);
  if (action == "set") {
    PrefsSet(prefs, args);
  } else if (action == "get") {
    const std::string& key = args.Word(1);
    bool found = false;
    // Goes through the list because the typed getters read a missing key as 0 or empty: here a
    // stored 0 prints as `KEY = 0 (int)`, while an absent key is reported.
    for (const PrefEntry& entry : prefs.List())
      if (entry.key == key) print(FormatEntry(entry)), found = true;
    if (!found) print(key + " is not stored");
  } else if (action == "list") {
    for (const PrefEntry& entry : prefs.List()) print(FormatEntry(entry));
  } else if (action == "clear") {
    prefs.DeleteAll();
  } else {
    throw CommandError("unknown action " + action);
  }
}

}  // namespace

engine::CommandTable PrefsCommands(Prefs& prefs, engine::CommandPrint print) {
  engine::CommandTable table;
  // The store is captured by reference, so it must outlive the table; the printer is copied.
  table.Add({"prefs", "prefs set KEY VALUE int|float|text | get KEY | list | clear", "reads and writes the store",
             [&prefs, print](const CommandArgs& args) { PrefsCommand(print, prefs, args); }});
  return table;
}

}  // namespace murk
