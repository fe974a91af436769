#pragma once

namespace murk {

class Console;
class Game;

// The menu controls' commands besides `click`: type (a text field) and toggle.
void AddMenuCommands(Console& console, Game& game);

}  // namespace murk
