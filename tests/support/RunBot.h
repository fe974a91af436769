#pragma once

#include "support/GameHarness.h"

namespace murk::testing {

// How a bot plays a run: to its exit, or standing still until the countdown runs out.
enum class RunPlan { Win, Lose };

// Plays the active run scene by its input alone, as a player would (no developer command): once
// the exit stands it turns toward it with the mouse (in VR with the head) and walks. Steps frames
// until the run ends, at most `seconds` of them; true when it ended.
bool PlayRun(GameHarness& harness, RunPlan plan, double seconds = 700);

}  // namespace murk::testing
