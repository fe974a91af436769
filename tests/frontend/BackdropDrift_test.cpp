/*
 * Checks how a Wallpaper moves its object between two poses, by stepping frames of a sixtieth of a
 * second and comparing world positions. Drifter builds the two pose objects and the drifting one,
 * the tests choose starts close to or far from a leg's end, and ExpectAt compares the result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "frontend/Wallpaper.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

class BackdropDriftTest : public EngineFixture {
 protected:
  // A drifting object with its two poses, the second turned to face along +z.
  engine::SceneObject& Drifter(glm::vec3 first, glm::vec3 second) {
    Load([&](engine::Scene& scene) {
      engine::SceneObject& pos1 = scene.Create("pos1");
      pos1.SetLocalPosition(first);
      engine::SceneObject& pos2 = scene.Create("pos2");
      pos2.SetLocalPosition(second);
      pos2.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
      // The backdrop gets no position here, yet the tests expect it at pos1, so the Wallpaper has
      // to place it.
      auto& wallpaper = scene.Create("backdrop").Add<Wallpaper>();
      wallpaper.pos1 = pos1;
      wallpaper.pos2 = pos2;
    });
    return *engine.scenes().active()->Find("backdrop");
  }
  // The tolerance absorbs the rounding of many small float steps. One step is about 0.0083, eight
  // times as much, so a single step too many or too few still fails.
  static void ExpectAt(const engine::SceneObject& object, glm::vec3 where) {
    EXPECT_NEAR(object.position().x, where.x, 1e-3);
    EXPECT_NEAR(object.position().y, where.y, 1e-3);
    EXPECT_NEAR(object.position().z, where.z, 1e-3);
  }
};

TEST_F(BackdropDriftTest, EachLegRunsAtHalfAUnitASecondThenJumpsToTheOtherPose) {
  constexpr float kStep = 0.5f / 60;
  // Both starts lie 0.27 short of their leg's end: x runs from -71.73 down to -72, z from -35.27
  // up to -35. 32 steps cover 0.267 and 33 cover 0.275, so the 33rd crosses the end.
  engine::SceneObject& backdrop = Drifter({-71.73f, 2, -50}, {-60, 2, -35.27f});
  Frames(34);  // 33 steps take x past -72; the 34th frame ends the leg without a move
  ExpectAt(backdrop, {-71.73f - 33 * kStep, 2, -50});
  Frames(1);
  // The jump and the new leg's first step fall in the same frame.
  ExpectAt(backdrop, {-60, 2, -35.27f + kStep});
  EXPECT_NEAR(glm::angle(backdrop.rotation()), glm::radians(180.0f), 1e-3);
  Frames(33);
  ExpectAt(backdrop, {-60, 2, -35.27f + 33 * kStep});
  Frames(1);
  ExpectAt(backdrop, {-71.73f - kStep, 2, -50});
  EXPECT_NEAR(glm::angle(backdrop.rotation()), 0, 1e-3);
}

TEST_F(BackdropDriftTest, AFirstPosePastTheEndFlipsToTheSecondWithoutMoving) {
  // x = -80 is already beyond -72, so the first frame ends the leg without a move and the second
  // shows the other pose plus one step.
  engine::SceneObject& backdrop = Drifter({-80, 0, -50}, {-60, 0, -40});
  Frames(1);
  ExpectAt(backdrop, {-80, 0, -50});
  Frames(1);
  ExpectAt(backdrop, {-60, 0, -40 + 0.5f / 60});
}

TEST_F(BackdropDriftTest, ThePausedGameHoldsTheDrift) {
  // From -40 the leg has 32 units to go, so no jump can come into this. Unpaused, the 120 frames
  // would move the object a whole unit.
  engine::SceneObject& backdrop = Drifter({-40, 0, -50}, {-60, 0, -40});
  Frames(1);
  engine.clock().SetTimeScale(0);
  const glm::vec3 held = backdrop.position();
  Frames(120);
  ExpectAt(backdrop, held);
}

}  // namespace
}  // namespace murk::testing
