#pragma once

#include <string>

namespace murk {

// "m:ss": minutes without a leading zero, seconds with two digits. 65 shows as 1:05.
inline std::string FormatCountdown(int wholeSeconds) {
  const int minutes = wholeSeconds / 60;
  const int seconds = wholeSeconds % 60;
  return std::to_string(minutes) + ":" + (seconds < 10 && seconds > -10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace murk
