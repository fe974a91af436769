#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Scenery.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

// What a second of walking, then a second of running, does to the view, with what the scene shows.
struct Felt {
  float widestBob = 0;   // the camera's greatest distance from its rest place while walking
  float widestKick = 0;  // the field of view's greatest rise while running
  float flickerDepth = 0;
  float screenStrength = 0;
  float suddenCeiling = 0;
};

// From the run's start each time, so that no wall stops the walk.
Felt WalkAndRun(MainRun& run, glm::vec3 start) {
  static constexpr glm::vec3 kRest{0, 0.8f, 0};  // the eyes over the body's centre
  engine::Camera& camera = *engine::MainCamera(run.scene());
  const float base = camera.fieldOfView;
  Felt felt;
  run.harness.RunLine("teleport " + std::to_string(start.x) + " " + std::to_string(start.y) + " " + std::to_string(start.z));
  run.Frames(1);
  run.harness.Run({"axis Vertical 1"});
  for (int frame = 0; frame < 60; ++frame) {
    run.Frames(1);
    felt.widestBob = std::max(felt.widestBob, glm::distance(camera.object().localPosition(), kRest));
  }
  run.harness.Run({"press Run"});
  for (int frame = 0; frame < 60; ++frame) {
    run.Frames(1);
    felt.widestKick = std::max(felt.widestKick, camera.fieldOfView - base);
  }
  run.harness.Run({"release Run", "axis Vertical 0"});
  run.Seconds(1.5);
  felt.flickerDepth = run.object("LevelVisuals").Get<engine::Scenery>()->flickerDepth;
  felt.screenStrength = run.object("effect").Get<engine::PostEffect>()->strength;
  felt.suddenCeiling = run.harness.game().engine().audioMix().suddenCeiling;
  return felt;
}

void ExpectAsMade(const Felt& felt) {
  EXPECT_GT(felt.widestBob, 0.05f);
  EXPECT_GT(felt.widestKick, 2.5f);
  EXPECT_EQ(felt.flickerDepth, 1);
  EXPECT_EQ(felt.screenStrength, 1);
  EXPECT_EQ(felt.suddenCeiling, 1);
}

TEST(Comfort, TheSwitchTurnsEachPieceOffAndBack) {
  MainRun run;
  run.Frames(2);
  const glm::vec3 start = run.object("Player").position();
  ExpectAsMade(WalkAndRun(run, start));

  run.harness.Run({"settings set Comfort 1"});
  const Felt comfort = WalkAndRun(run, start);
  EXPECT_LT(comfort.widestBob, 0.01f) << "no head bob";
  EXPECT_EQ(comfort.widestKick, 0) << "no field-of-view kick";
  EXPECT_EQ(comfort.flickerDepth, 0.25f);
  EXPECT_FLOAT_EQ(comfort.screenStrength, 1.0f / 3);
  EXPECT_EQ(comfort.suddenCeiling, 0.35f);

  run.harness.Run({"settings set Comfort 0"});
  ExpectAsMade(WalkAndRun(run, start));
}

TEST(Comfort, TurningTheKickOffMidKickPutsTheViewBackAtOnce) {
  MainRun run({"settings set FieldOfView 80"});
  run.Frames(2);
  run.harness.Run({"axis Vertical 1"});
  run.Seconds(0.5);
  run.harness.Run({"press Run"});
  run.Seconds(0.5);
  const engine::Camera& camera = *engine::MainCamera(run.scene());
  ASSERT_GT(camera.fieldOfView, 81);
  run.harness.Run({"settings set FovKick 0"});
  run.Frames(1);
  EXPECT_EQ(camera.fieldOfView, 80);
  run.Seconds(1);
  EXPECT_EQ(camera.fieldOfView, 80) << "the kick under way does not come back";
}

}  // namespace
}  // namespace murk::testing
