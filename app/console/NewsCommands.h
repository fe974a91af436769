#pragma once

namespace murk {

class Console;
class Game;

// `news serve DIR` and `news from TEXT PICTURE`: where the menu's news panel downloads from;
// `news wait`: frames until the network's downloads are all in.
void AddNewsCommands(Console& console, Game& game);

}  // namespace murk
