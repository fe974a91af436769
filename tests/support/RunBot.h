#pragma once

#include "support/GameHarness.h"

namespace murk::testing {

// How a bot plays a run: to its exit, or standing still until the countdown runs out.
enum class RunPlan { Win, Lose };

// Plays the active run scene by its input alone, as a player would (no developer command): once
// the exit stands it turns toward it with the mouse (in VR with the head) and walks. Steps frames
// until the run ends, at most `seconds` of them; true when it ended.
bool PlayRun(GameHarness& harness, RunPlan plan, double seconds = 700);

// A run of each mode, won and lost, in the open test room: the options of its game and its start.
struct ModeRun {
  const char* name;
  const char* level;  // the test room in the mode's maze's place, as --level takes it
  const char* scene;
  int difficulty;
  RunPlan plan;
};
extern const ModeRun kModeRuns[6];

// Plays the run from the start of its scene to its end by input alone; the replay it left.
std::filesystem::path PlayedReplay(GameHarness& harness, const ModeRun& mode);

}  // namespace murk::testing
