#pragma once

#include "engine/core/CommandTable.h"

namespace engine {
class Input;
}  // namespace engine

namespace murk {

class Prefs;

// `settings list`, `settings set NAME VALUE` and `settings reset-controls`: the settings of the
// "More settings" page, the keys and gamepad buttons of the controls among them.
engine::CommandTable SettingsCommands(Prefs& prefs, engine::Input& input, engine::CommandPrint print);

}  // namespace murk
