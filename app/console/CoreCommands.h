#pragma once

namespace murk {

class Console;
class Game;

// The engine's and the store's commands: scene, frames, run, fps, timescale, prefs, portal, state,
// echo, expect, help, quit.
void AddCoreCommands(Console& console, Game& game);

}  // namespace murk
