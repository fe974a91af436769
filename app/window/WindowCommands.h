#pragma once

namespace murk {

class Console;
class WindowedGame;

// The commands that behave differently in the window: `frames` and `run` wait while the window
// keeps drawing in real time, and `screenshot` saves what the window shows.
void AddWindowCommands(Console& console, WindowedGame& window);

}  // namespace murk
