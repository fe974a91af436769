#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Numbers.h"
#include "engine/ui/Label.h"
#include "run/RunController.h"

namespace murk {

inline constexpr float kRedBelowSeconds = 30;

// "m:ss": minutes without a leading zero, seconds with two digits. 65 shows as 1:05; a countdown
// past its end (a frame longer than the time left) shows 0:00.
inline std::string FormatCountdown(int wholeSeconds) {
  wholeSeconds = std::max(wholeSeconds, 0);
  const int minutes = wholeSeconds / 60;
  const int seconds = wholeSeconds % 60;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// One frame of the countdown: the time left falls by the frame time and the label shows it.
template <RunController Run>
void CountDown(Run& run, float frameTime) {
  run.timerTime -= frameTime;
  run.timerTimeInt = engine::SaturatingInt32(std::floor(run.timerTime));
  if (run.timerText) run.timerText->text = FormatCountdown(run.timerTimeInt);
}

// Below 30 seconds the label turns red, and stays red.
template <RunController Run>
void RedNearTheEnd(Run& run) {
  if (run.timerTime < kRedBelowSeconds && run.timerText) run.timerText->color = {1, 0, 0, 1};
}

}  // namespace murk
