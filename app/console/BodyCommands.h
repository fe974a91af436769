#pragma once

#include <glm/gtc/quaternion.hpp>

namespace murk {

class Console;
class Game;

// How far from the origin a command may put the player: far beyond any maze, yet well inside what the
// physics world and a float keep exact enough.
constexpr double kFarthestPlace = 1e5;

// The player body's and the input's commands: press, release, axis, mouse, touch, teleport, look, head, gaze.
void AddBodyCommands(Console& console, Game& game);
// What `head` and `gaze` do to the scene beside the tracker: the gaze pointer's head turned at once
// (a replay does it again where the run had it); nothing without a gaze pointer.
void TurnGazeHead(Game& game, glm::quat rotation);

}  // namespace murk
