#pragma once

namespace murk {

class Console;
class Game;

// `settings list` and `settings set NAME VALUE`: the settings of the "More settings" page.
void AddSettingsCommands(Console& console, Game& game);

}  // namespace murk
