#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class WindowedGame;

// The commands that behave differently in the window: `frames` and `run` wait while the window
// keeps drawing in real time, and `screenshot` saves what the window shows.
engine::CommandTable WindowCommands(WindowedGame& window, engine::CommandPrint print);

}  // namespace murk
