/*
 * Plays whole runs through the console's input lines, one decision per frame. PlayRun finds the
 * active scene's run controller, lets StepToward steer when the plan is to win, then steps the
 * game. PlayedReplay sets up a mode's scene, has PlayRun finish it and returns the replay.
 */
#include "support/RunBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/LookAngles.h"
#include "gtest/gtest.h"
#include "run/RunControllers.h"

namespace murk::testing {
namespace {

// Takes the short way round: 350 - 10 = 340 becomes -20.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

// Turns toward the exit and walks once facing it; how far off the heading was.
void StepToward(GameHarness& harness, const FirstPersonController& body, const engine::SceneObject& exit,
                float& headYaw) {
  const glm::vec3 to = exit.position() - body.object().position();
  const float wanted = glm::degrees(std::atan2(to.x, -to.z));
  const float heading = HeadingOf(body.object().rotation());
  if (body.VR) {
    headYaw = Wrapped(wanted - heading);
    harness.RunLine("head " + std::to_string(headYaw) + " 0 0");
    harness.RunLine("axis Vertical 1");
    return;
  }
  // Each frame closes about half the error: 20 degrees off gives 50 pixels, a turn of 10. The
  // clamp limits a frame to 12 degrees.
  const float off = Wrapped(wanted - heading);
  // A pixel turns the body by 0.1 of the mouse axis times the look factor of 2.
  const int pixels = static_cast<int>(std::clamp(off / 0.2f * 0.5f, -60.0f, 60.0f));
  harness.RunLine("mouse " + std::to_string(pixels) + " 0");
  harness.RunLine(std::abs(off) < 25 ? "axis Vertical 1" : "axis Vertical 0");
}

}  // namespace

bool PlayRun(GameHarness& harness, RunPlan plan, double seconds) {
  Game& game = harness.game();
  float headYaw = 0;
  const long frames = static_cast<long>(seconds * 60);
  for (long frame = 0; frame < frames; ++frame) {
    engine::Scene* scene = game.engine().scenes().active();
    bool ended = false;
    const bool running = scene && VisitRunController(*scene, [&](const RunController auto& run) {
      ended = run.ended;
      const auto* body = run.object().template Get<FirstPersonController>();
      if (!ended && plan == RunPlan::Win && run.exit && body) StepToward(harness, *body, *run.exit, headYaw);
    });
    // No active scene, or one without a run controller, counts as not ended.
    if (!running) return false;
    if (ended) return true;
    game.StepFrame();
  }
  return false;
}

const ModeRun kModeRuns[6] = {
    {"normal-won", "main=open_room", "Main", 1, RunPlan::Win},
    {"normal-lost", "main=open_room", "Main", 4, RunPlan::Lose},
    {"deaf-won", "deaf=open_room", "Deaf", 1, RunPlan::Win},
    {"deaf-lost", "deaf=open_room", "Deaf", 4, RunPlan::Lose},
    {"vr-won", "deaf=open_room", "VR", 1, RunPlan::Win},
    {"vr-lost", "deaf=open_room", "VR", 4, RunPlan::Lose},
};

// The harness must already have been started with `mode.level`, which is not applied here. The
// prefs go in before the scene loads. Exactly one replay is expected, so use a harness with no
// earlier runs; with none, the path is empty.
std::filesystem::path PlayedReplay(GameHarness& harness, const ModeRun& mode) {
  harness.Run({"prefs set Intro 1 int", "prefs set Difficulty " + std::to_string(mode.difficulty) + " int",
               std::string("scene ") + mode.scene});
  EXPECT_TRUE(PlayRun(harness, mode.plan)) << mode.name;
  const std::vector<std::filesystem::path> runs = harness.game().replays().LastRuns();
  EXPECT_EQ(runs.size(), 1u) << mode.name;
  return runs.empty() ? std::filesystem::path() : runs.front();
}

}  // namespace murk::testing
