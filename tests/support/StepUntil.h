#pragma once

#include <chrono>
#include <functional>

#include "app/Game.h"

namespace murk::testing {

// Frames go on until `done` holds, each waiting a moment for outside answers, so game time runs ahead
// of the network's, as on a fast machine. Gives up after `most` of wall time; returns whether `done`
// held, judged once a step (what a server says may change between two askings).
inline bool StepUntil(Game& game, const std::function<bool()>& done, std::chrono::milliseconds most) {
  const auto until = std::chrono::steady_clock::now() + most;
  bool met = false;
  while (!(met = done()) && std::chrono::steady_clock::now() < until) {
    game.results().WaitForPost(std::chrono::milliseconds(2));
    game.StepFrame();
  }
  return met;
}

}  // namespace murk::testing
