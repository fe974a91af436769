#pragma once

namespace murk {

class Console;
class Game;

// The longest `run SECONDS`, a day: at the highest headless frame rate its frames still fit an int.
constexpr double kLongestRunSeconds = 24 * 60 * 60;

// The engine's and the store's commands: scene, frames, run, fps, timescale, prefs, portal, state,
// echo, expect, help, quit.
void AddCoreCommands(Console& console, Game& game);

}  // namespace murk
