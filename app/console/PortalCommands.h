#pragma once

namespace murk {

class Console;
class Game;

// The portal's commands: `portal` (which client answers, and how) and `portal-window`.
void AddPortalCommands(Console& console, Game& game);

}  // namespace murk
