/*
 * Builds the console's settings command, which lists the player's settings and control bindings,
 * changes one, or resets the controls. The first word picks the path in the table's lambda; a set
 * tries the name as a control before it tries it as a plain setting. Values are read and written
 * through the prefs, and a refusal leaves as a thrown CommandError before any confirmation is
 * printed.
 */
#include "progress/SettingsCommands.h"

#include <sstream>

#include "engine/input/Input.h"
#include "progress/PlayerControls.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// Streaming drops trailing zeros, so 0.5 prints as 0.5 where std::to_string would give 0.500000.
std::string Shown(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A switch shows which of its settings are on.
std::string SwitchNote(const Prefs& prefs, const PlayerSetting& setting) {
  // Empty for a setting that is no switch, which keeps it apart from a switch with nothing on,
  // shown as " on: none".
  if (setting.switches.empty()) return "";
  std::string note;
  for (std::string_view key : SwitchedOn(prefs, setting)) note += (note.empty() ? "" : ", ") + std::string(key);
  return " on: " + (note.empty() ? "none" : note);
}

void ListSettings(const engine::CommandPrint& print, const Prefs& prefs, const engine::Input& input) {
  for (const PlayerSetting& setting : PlayerSettings())
    print("settings: " + std::string(setting.key) + " " + Shown(ReadPlayerSetting(prefs, setting)) + " (" +
                  Shown(setting.lowest) + " to " + Shown(setting.highest) + ")" + SwitchNote(prefs, setting));
  for (const PlayerControl& control : PlayerControls()) {
    // The number printed before the name is the one that "settings set" takes back.
    const engine::Key key = ChosenKey(prefs, control);
    const engine::PadButton button = ChosenPadButton(prefs, control);
    print("settings: " + std::string(control.keyKey) + " " + std::to_string(static_cast<int>(key)) + " (" +
                  input.KeyName(key) + ")");
    print("settings: " + std::string(control.padKey) + " " + std::to_string(static_cast<int>(button)) + " (" +
                  engine::PadButtonName(button) + ")");
  }
}

// A key by its scancode, a pad button by its number in SDL's order; taken ones are refused.
void SetControl(const engine::CommandPrint& print, Prefs& prefs, engine::Input& input, const PlayerControl& control,
                const CommandArgs& args) {
  const bool isKey = args.Word(1) == control.keyKey;
  const int code = args.Int(2);
  // Key code 0 is refused while button 0 is valid; both upper ends sit one below their count.
  const int lowest = isKey ? 1 : 0;
  const int highest = isKey ? static_cast<int>(engine::kKeyCount) - 1 : static_cast<int>(engine::PadButton::Count) - 1;
  if (code < lowest || code > highest)
    throw CommandError(args.Word(1) + " is " + std::to_string(lowest) + " to " + std::to_string(highest));
  // A clash tells which control holds the code already, and throwing on it skips the confirmation
  // below.
  const auto clash = isKey ? ChooseKey(prefs, input, control, static_cast<engine::Key>(code))
                           : ChoosePadButton(prefs, input, control, static_cast<engine::PadButton>(code));
  if (clash) throw CommandError("that is already " + *clash + "'s");
  print("settings: " + args.Word(1) + " " + std::to_string(code));
}

void SetSetting(const engine::CommandPrint& print, Prefs& prefs, engine::Input& input, const CommandArgs& args) {
  if (const PlayerControl* control = FindPlayerControl(args.Word(1))) return SetControl(print, prefs, input, *control, args);
  const PlayerSetting* setting = FindPlayerSetting(args.Word(1));
  if (!setting) throw CommandError("settings: no setting named \"" + args.Word(1) + "\"");
  const double value = args.Number(2, setting->lowest, setting->highest);
  // A value inside the range can still be refused here, such as 0.5 for a setting that takes only
  // 0 or 1.
  if (!WritePlayerSetting(prefs, *setting, static_cast<float>(value)))
    throw CommandError("settings: " + std::string(setting->key) + " is 0 or 1");
  // Reads the setting back, so the line shows what the prefs hold and not what was typed.
  print("settings: " + std::string(setting->key) + " " + Shown(ReadPlayerSetting(prefs, *setting)) +
                SwitchNote(prefs, *setting));
}

}  // namespace

engine::CommandTable SettingsCommands(Prefs& prefs, engine::Input& input, engine::CommandPrint print) {
  engine::CommandTable table;
  // The lambda holds prefs and input by reference, so both must outlive the table; print is copied
  // in.
  table.Add({"settings", "settings list | settings set NAME VALUE | settings reset-controls",
             "lists the settings of the \"More settings\" page with their ranges, or sets one (applied at once; "
             "a key by its scancode, a gamepad button by its number)",
             [&prefs, &input, print](const CommandArgs& args) {
               if (args.Word(0) == "list")
                 ListSettings(print, prefs, input);
               else if (args.Word(0) == "set")
                 SetSetting(print, prefs, input, args);
               else if (args.Word(0) == "reset-controls")
                 ResetPlayerControls(prefs, input);
               else
                 throw CommandError("settings: list, set or reset-controls");
             }});
  return table;
}

}  // namespace murk
