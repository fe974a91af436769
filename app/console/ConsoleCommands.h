#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class Console;

// The console's own: echo, expect, expect-not (the checks over the lines printed) and help.
engine::CommandTable ConsoleCommands(Console& console);

}  // namespace murk
