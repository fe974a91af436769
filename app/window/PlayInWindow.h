#pragma once

#include <chrono>

#include "app/Options.h"
#include "app/console/Console.h"

namespace murk {

// The game in its window from launch to exit (`launched`: when the process started, for the first
// frame's log line); the process's exit code. Without a window, or with nothing drawable in it, the
// game says so on `print` and runs the headless console instead.
int PlayInWindow(const Options& options, const Console::Output& print, std::chrono::steady_clock::time_point launched);

}  // namespace murk
