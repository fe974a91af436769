#pragma once

namespace murk {

class Console;
class Game;

// The player body's and the input's commands: press, release, axis, mouse, touch, teleport, look.
void AddBodyCommands(Console& console, Game& game);

}  // namespace murk
