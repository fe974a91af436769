#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class Prefs;

// The store's command: prefs set, get, list and clear, each key with its value and type.
engine::CommandTable PrefsCommands(Prefs& prefs, engine::CommandPrint print);

}  // namespace murk
