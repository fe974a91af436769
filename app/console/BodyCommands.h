#pragma once

namespace murk {

class Console;
class Game;

// How far from the origin a command may put the player: far beyond any maze, yet well inside what the
// physics world and a float keep exact enough.
constexpr double kFarthestPlace = 1e5;

// The player body's and the input's commands: press, release, axis, mouse, touch, teleport, look, head, gaze.
void AddBodyCommands(Console& console, Game& game);

}  // namespace murk
