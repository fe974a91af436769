#pragma once

#include <chrono>
#include <functional>

#include "app/Game.h"
#include "support/DeliverUntil.h"

namespace murk::testing {

// Frames go on until `done` holds, each waiting only a moment for outside answers, so game time runs
// ahead of the network's, as on a fast machine. Gives up after `most` of wall time.
inline bool StepUntil(Game& game, const std::function<bool()>& done, std::chrono::milliseconds most) {
  return DeliverUntil(game.results(), [&] { game.StepFrame(); }, done, most, std::chrono::milliseconds(2));
}

}  // namespace murk::testing
