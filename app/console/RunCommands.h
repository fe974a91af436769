#pragma once

namespace murk {

class Console;
class Game;

// The run's commands: click, teleport exit, face enemy, face away.
void AddRunCommands(Console& console, Game& game);

}  // namespace murk
