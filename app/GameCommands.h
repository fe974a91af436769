#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class Game;

// The longest `run SECONDS`, a day: at the highest headless frame rate its frames still fit an int.
constexpr double kLongestRunSeconds = 24 * 60 * 60;

// The game's own: scene, frames, run, audio, fps, timescale, state, quit, and a screenshot that
// headless has nothing to take.
engine::CommandTable GameCommands(Game& game);

}  // namespace murk
