#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "run/PathGuide.h"
#include "support/DeafRun.h"

namespace murk::testing {
namespace {

struct Warp {
  float base;
  int mode;
  float distance;
  float fieldOfView;
};

// At the default base the guides' own numbers; at another base the same change added to it, so the
// warp is as large at every base and just inside 2 units the view is still at the base.
TEST(PathGuideFieldOfView, TheWarpsChangeIsAddedToThePlayersBase) {
  const Warp warps[] = {
      {60, 0, 1, 30},          {60, 2, 1, 90},          {60, 0, 1.999f, 59.97f}, {90, 0, 1, 60},
      {90, 2, 1, 120},         {90, 0, 1.999f, 89.97f}, {90, 2, 1.999f, 90.03f}, {100, 2, 1.5f, 115},
      {100, 2, 0.9f, 133},     {100, 0, 0.9f, 67},
  };
  for (const Warp& warp : warps) {
    SCOPED_TRACE("base " + std::to_string(warp.base) + ", mode " + std::to_string(warp.mode) + ", at " +
                 std::to_string(warp.distance));
    DeafRun run({"settings set FieldOfView " + std::to_string(warp.base)});
    run.Frames(1);
    const engine::Camera& camera = *engine::MainCamera(run.scene());
    ASSERT_FLOAT_EQ(camera.fieldOfView, warp.base);
    run.object("Guides/Guide1-1").Get<PathGuide>()->changingMode = warp.mode;
    run.harness.RunLine("teleport guide Guide1-1 " + std::to_string(warp.distance));
    run.Frames(2);
    EXPECT_NEAR(camera.fieldOfView, warp.fieldOfView, 2e-3);
  }
}

}  // namespace
}  // namespace murk::testing
