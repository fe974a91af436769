#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class Game;

// `news serve DIR` and `news from TEXT PICTURE`: where the menu's news panel downloads from;
// `news wait`: frames until the network's downloads are all in.
engine::CommandTable NewsCommands(Game& game);

}  // namespace murk
