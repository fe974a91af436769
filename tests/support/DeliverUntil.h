#pragma once

#include <chrono>
#include <functional>

#include "platform/MainThreadQueue.h"

namespace murk::testing {

// Downloads finish on the network's own time: frames go on (`frame`: deliver what arrived, then the
// game's frame) until `done` holds, waiting for the next result between frames with nothing to do.
// Gives up after `most` of wall time; returns whether `done` held, judged once a frame (what a server
// says may change between two askings). A frame waits at most `longestWait` for a result.
inline bool DeliverUntil(MainThreadQueue& results, const std::function<void()>& frame, const std::function<bool()>& done,
                         std::chrono::milliseconds most = std::chrono::seconds(20),
                         std::chrono::milliseconds longestWait = std::chrono::milliseconds(50)) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    if (results.empty())
      results.WaitForPost(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(until - now), longestWait));
    frame();
  }
  return true;
}

}  // namespace murk::testing
