#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace murk::testing {

// Hands over what the network has answered, as frames would, until `done` holds or `most` has
// passed; returns how long it took. For answers of real servers, which no test clock can hurry.
inline std::chrono::milliseconds DeliverUntil(MainThreadQueue& results, const std::function<bool()>& done,
                                              std::chrono::milliseconds most = std::chrono::seconds(15)) {
  const auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < most) {
    results.Deliver();
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace murk::testing
