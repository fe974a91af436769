/*
 * Lists the player's settings with their values and ranges, or changes one in the prefs. After a
 * change the value is read back from the prefs, so the line printed shows what they hold, not what
 * was typed.
 */
#include "app/console/SettingsCommands.h"

#include <sstream>

#include "app/Game.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

// Stream formatting drops trailing zeros, so 1.0 shows as `1` and 0.5 as `0.5`.
std::string Shown(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A switch shows which of its settings are on.
std::string SwitchNote(const Prefs& prefs, const PlayerSetting& setting) {
  // An ordinary setting gets no note at all, while a switch with nothing on says ` on: none`.
  if (setting.switches.empty()) return "";
  std::string note;
  for (std::string_view key : SwitchedOn(prefs, setting)) note += (note.empty() ? "" : ", ") + std::string(key);
  return " on: " + (note.empty() ? "none" : note);
}

void ListSettings(Console& console, const Prefs& prefs) {
  for (const PlayerSetting& setting : PlayerSettings())
    console.Print("settings: " + std::string(setting.key) + " " + Shown(ReadPlayerSetting(prefs, setting)) + " (" +
                  Shown(setting.lowest) + " to " + Shown(setting.highest) + ")" + SwitchNote(prefs, setting));
}

void SetSetting(Console& console, Prefs& prefs, const CommandArgs& args) {
  const PlayerSetting* setting = FindPlayerSetting(args.Word(1));
  if (!setting) throw CommandError("settings: no setting named \"" + args.Word(1) + "\"");
  // Number checks the setting's range; the write can still refuse a value within it, such as 0.5
  // for a setting that takes only 0 or 1.
  const double value = args.Number(2, setting->lowest, setting->highest);
  if (!WritePlayerSetting(prefs, *setting, static_cast<float>(value)))
    throw CommandError("settings: " + std::string(setting->key) + " is 0 or 1");
  console.Print("settings: " + std::string(setting->key) + " " + Shown(ReadPlayerSetting(prefs, *setting)) +
                SwitchNote(prefs, *setting));
}

}  // namespace

void AddSettingsCommands(Console& console, Game& game) {
  console.Add({"settings", "settings list | settings set NAME VALUE",
               "lists the settings of the \"More settings\" page with their ranges, or sets one (applied at once)",
               [&console, &game](const CommandArgs& args) {
                 if (args.Word(0) == "list")
                   ListSettings(console, game.prefs());
                 else if (args.Word(0) == "set")
                   SetSetting(console, game.prefs(), args);
                 else
                   throw CommandError("settings: list or set");
               }});
}

}  // namespace murk
