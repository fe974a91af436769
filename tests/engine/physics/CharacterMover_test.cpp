/*
 * Moves an upright character through small scenes of boxes and checks where it ends up, how fast
 * it says it went and whether it stands on ground. Each test loads a scene, runs a frame so that
 * the mover has a frame time to work with, then either calls Move itself or lets a Walker do so
 * each frame while a callback watches every step. Expected positions come from the faces of the
 * boxes: the mover's centre should rest a radius from a wall and half its height above a floor.
 * Two tolerances apply, one for the gap left to a surface and a much tighter one for sinking into
 * it.
 */
#include "engine/physics/CharacterMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "PhysicsTestParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CharacterMover;
using engine::Collider;
using engine::PhysicsWorld;
using engine::Scene;
using engine::SceneObject;
using murk::testing::Walker;

constexpr double kStep = 0.02;
constexpr float kRadius = 0.4f;
// With the radius of 0.4, the centre of the round bottom end lies 0.9 - 0.4 = 0.5 below the
// position.
constexpr float kHalfHeight = 0.9f;
// The gap the mover keeps to surfaces is small; positions are checked to this.
constexpr float kGap = 0.03f;
// How far the mover may sink into a surface before a test fails.
constexpr float kOverlap = 1e-3f;

class CharacterMoverTest : public murk::testing::EngineFixture {
 protected:
  // The position is the middle of the body, so standing on a floor at 0 means a height of
  // kHalfHeight.
  static CharacterMover& Player(Scene& scene, glm::vec3 position) {
    SceneObject& player = scene.Create("Player");
    player.SetPosition(position);
    return player.Add<CharacterMover>(kRadius, 2 * kHalfHeight);
  }
  // The box is centred half a unit down and is half a unit thick each way, so its top lies at y =
  // 0.
  static void Floor(Scene& scene) { scene.system<PhysicsWorld>().AddStaticBox({0, -0.5f, 0}, {50, 0.5f, 50}); }
  static glm::vec3 At(const CharacterMover& mover) { return mover.object().position(); }
};

TEST_F(CharacterMoverTest, SlidesAlongAWallHitAtAnAngle) {
  CharacterMover* mover = nullptr;
  Load([&](Scene& scene) {
    scene.system<PhysicsWorld>().AddStaticBox({0, 1, -3}, {20, 2, 0.1f});  // near face at z = -2.9
    mover = &Player(scene, {0, 1, 0});
  });
  Frames(1, kStep);
  for (int step = 0; step < 100; ++step) {
    mover->Move({0.1f, 0, -0.1f});
    // Checked after every step, as a mover that sank in and was pushed out again later would pass
    // a check at the end.
    ASSERT_GE(At(*mover).z - kRadius, -2.9f - kOverlap) << "step " << step;
  }
  EXPECT_NEAR(At(*mover).z, -2.9f + kRadius, kGap) << "pressed against the wall";
  // The 100 steps ask for 10 units sideways, so almost nothing may be lost to rubbing on the wall.
  EXPECT_GT(At(*mover).x, 9.8f) << "kept moving along it";
  EXPECT_NEAR(At(*mover).y, 1, 1e-4);
  // Only the sideways part is left: 0.1 units in 0.02 s is 5 a second.
  EXPECT_NEAR(glm::distance(mover->velocity(), glm::vec3(5, 0, 0)), 0, 0.01f);
}

TEST_F(CharacterMoverTest, NeverTunnelsThroughAThinWallAtTwentyUnitsASecond) {
  struct Case {
    float degrees;  // from straight at the wall
    float start;    // how far the start is shifted, so the steps meet the wall at different points
  };
  // The shifted starts matter because a step of 0.4 is longer than the wall is thick, 0.2: a mover
  // that tested only the end of each step could land beyond it from some starts and not from
  // others.
  for (const Case c : {Case{0, 0}, Case{0, 0.13f}, Case{0, 0.37f}, Case{30, 0.21f}, Case{60, 0}, Case{80, 0.05f}}) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees, start " + std::to_string(c.start));
    CharacterMover* mover = nullptr;
    Load([&](Scene& scene) {
      scene.system<PhysicsWorld>().AddStaticBox({0, 1, -5.1f}, {50, 2, 0.1f});  // faces at z -5.0 and -5.2
      mover = &Player(scene, {0, 1, -c.start});
    });
    Frames(1, kStep);
    const float angle = glm::radians(c.degrees);
    // Each step is 20 * 0.02 = 0.4 units long. Even at 80 degrees about 0.07 of it goes towards
    // the wall, so 100 steps cover some 6.9 units, enough to reach it.
    const glm::vec3 step = 20 * static_cast<float>(kStep) * glm::vec3(std::sin(angle), 0, -std::cos(angle));
    for (int i = 0; i < 100; ++i) {
      mover->Move(step);
      ASSERT_GE(At(*mover).z - kRadius, -5.0f - kOverlap) << "step " << i;
    }
    EXPECT_NEAR(At(*mover).z, -5.0f + kRadius, kGap);
  }
}

TEST_F(CharacterMoverTest, FallsOntoTheFloorAndIsGrounded) {
  CharacterMover* mover = nullptr;
  Walker* walker = nullptr;
  Load([&](Scene& scene) {
    Floor(scene);
    mover = &Player(scene, {0, 3, 0});
    walker = &mover->object().Add<Walker>(glm::vec3(0), true);
  });
  float lowest = 3;
  // Keeps the lowest point of the whole fall, so that a brief dip into the floor on landing is
  // caught.
  walker->afterMove = [&](const CharacterMover& moved) { lowest = std::min(lowest, At(moved).y); };
  Frames(10, kStep);
  EXPECT_FALSE(mover->grounded());
  EXPECT_LT(mover->velocity().y, -1);
  Frames(150, kStep);
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(At(*mover).y, kHalfHeight, kGap);
  EXPECT_GE(lowest, kHalfHeight - kOverlap) << "never sank into the floor";
  EXPECT_NEAR(mover->velocity().y, 0, 1e-3);
}

TEST_F(CharacterMoverTest, IsGroundedOnGentleSlopesOnly) {
  for (const float degrees : {0.f, 30.f, 40.f, 50.f, 60.f}) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees");
    CharacterMover* mover = nullptr;
    Load([&](Scene& scene) {
      SceneObject& ramp = scene.Create("Ramp");
      const glm::quat tilt = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
      ramp.SetRotation(tilt);
      ramp.Add<Collider>(glm::vec3(5, 0.5f, 5));
      // Resting just above the ramp's top face: the bottom sphere's centre a radius off it.
      const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
      // Goes from the ramp's centre out through its top face to the centre of the bottom sphere,
      // then straight up to the middle of the body. The extra 0.005 keeps the start clear of the
      // ramp.
      mover = &Player(scene, up * (0.5f + kRadius + 0.005f) + glm::vec3(0, kHalfHeight - kRadius, 0));
    });
    Frames(1, kStep);
    // A short push down, enough to close the 0.005 gap even on the steepest ramp, where only half
    // of it points into the surface.
    mover->Move({0, -0.02f, 0});
    EXPECT_EQ(mover->grounded(), degrees < 45);
  }
}

TEST_F(CharacterMoverTest, WalksOverTiledFloorWithoutFallingThrough) {
  CharacterMover* mover = nullptr;
  Walker* walker = nullptr;
  Load([&](Scene& scene) {
    // Tiles one unit square lie edge to edge with their tops at y = 0, so the walk crosses many
    // seams on which a mover could catch or drop.
    for (int x = -4; x < 4; ++x)
      for (int z = -60; z < 2; ++z)
        scene.system<PhysicsWorld>().AddStaticBox({x + 0.5f, -0.25f, z + 0.5f}, {0.5f, 0.25f, 0.5f});
    mover = &Player(scene, {-1.5f, kHalfHeight + 0.02f, 0});
    walker = &mover->object().Add<Walker>(glm::vec3(0.3f, 0, -5), true);
  });
  int steps = 0;
  int airborne = 0;
  walker->afterMove = [&](const CharacterMover& moved) {
    ++steps;
    // The first two steps are let off because the mover starts 0.02 above the floor.
    if (steps > 2 && !moved.grounded()) ++airborne;
    EXPECT_GE(At(moved).y, kHalfHeight - kOverlap) << "step " << steps;
  };
  Frames(500, kStep);
  EXPECT_EQ(steps, 500);
  EXPECT_EQ(airborne, 0);
  // 500 steps of 0.02 s are 10 s: 5 a second gives 50 units forward, and 0.3 a second takes x from
  // -1.5 to 1.5.
  EXPECT_NEAR(At(*mover).z, -50, 0.1f);
  EXPECT_NEAR(At(*mover).x, 1.5f, 0.01f);
}

TEST_F(CharacterMoverTest, WalksDownACorridorAndStopsInItsEndCorner) {
  CharacterMover* mover = nullptr;
  Walker* walker = nullptr;
  Load([&](Scene& scene) {
    auto& physics = scene.system<PhysicsWorld>();
    Floor(scene);
    physics.AddStaticBox({-1.25f, 1, -15}, {0.25f, 2, 16});  // inner faces at x = -1 and 1
    physics.AddStaticBox({1.25f, 1, -15}, {0.25f, 2, 16});
    physics.AddStaticBox({0, 1, -30.25f}, {1, 2, 0.25f});  // the end, inner face at z = -30
    mover = &Player(scene, {0, kHalfHeight + 0.01f, 0});
    // The sideways part presses the mover into the right-hand wall after about 0.4 s, so it slides
    // along it for nearly the whole way.
    walker = &mover->object().Add<Walker>(glm::vec3(1.5f, 0, -6), true);
  });
  walker->afterMove = [&](const CharacterMover& moved) {
    const glm::vec3 at = At(moved);
    EXPECT_LE(std::abs(at.x), 1 - kRadius + kOverlap);
    EXPECT_GE(at.z, -30 + kRadius - kOverlap);
    EXPECT_GE(at.y, kHalfHeight - kOverlap);
  };
  Frames(200, kStep);
  // 4 s at 6 a second would be 24 units, so the wall may cost less than one. The next 4 s would
  // carry it far past the end, which has to stop it.
  EXPECT_LT(At(*mover).z, -23) << "slid along the wall it was pressed into";
  Frames(200, kStep);
  const glm::vec3 corner{1 - kRadius, kHalfHeight, -30 + kRadius};
  EXPECT_NEAR(glm::distance(At(*mover), corner), 0, kGap);
  EXPECT_TRUE(mover->grounded());
  EXPECT_NEAR(glm::length(mover->velocity()), 0, 0.05f) << "at rest in the corner";
}

TEST_F(CharacterMoverTest, StartingInsideAWallOrTheFloorIsNoTrap) {
  struct Case {
    std::string name;
    glm::vec3 start;
    glm::vec3 move;
  };
  // The wall's face is at z = -1; the floor's top at y = 0.
  const Case cases[] = {
      {"slightly into the wall, walking along it", {0, 1, -1 + kRadius - 0.02f}, {0.1f, 0, 0}},
      {"well into the wall, walking along it", {0, 1, -1 + kRadius - 0.2f}, {0.1f, 0, 0}},
      {"into the wall, walking further in", {0, 1, -1 + kRadius - 0.1f}, {0, 0, -0.1f}},
      {"sunk into the floor, walking", {0, kHalfHeight - 0.05f, 2}, {0.1f, -0.01f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterMover* mover = nullptr;
    Load([&](Scene& scene) {
      Floor(scene);
      scene.system<PhysicsWorld>().AddStaticBox({0, 1, -2}, {20, 2, 1});
      mover = &Player(scene, c.start);
    });
    Frames(1, kStep);
    mover->Move(c.move);
    // The second move shows that the mover is free after being pushed out, and not merely shifted
    // once.
    mover->Move(c.move);
    const glm::vec3 at = At(*mover);
    EXPECT_GE(at.z - kRadius, -1 - kOverlap);
    EXPECT_GE(at.y, kHalfHeight - kOverlap);
    // The push out has to go straight away from the surface: any sideways part would show up here
    // beside the two moves asked for.
    EXPECT_NEAR(at.x - c.start.x, 2 * c.move.x, 1e-3) << "moved along freely";
  }
}

TEST_F(CharacterMoverTest, VelocityIsTheDisplacementMadeOverTheFrameTime) {
  CharacterMover* mover = nullptr;
  Load([&](Scene& scene) {
    scene.system<PhysicsWorld>().AddStaticBox({0, 0, -2}, {5, 5, 1});  // face at z = -1
    mover = &Player(scene, {0, 0, 0});
  });
  Frames(1, kStep);
  mover->Move({0.1f, 0, 0});
  EXPECT_NEAR(glm::distance(mover->velocity(), glm::vec3(5, 0, 0)), 0, 1e-3);
  mover->Move({0, 0, -1});
  // One unit is asked for but only 0.6 is free before the wall, so the speed is about 0.6 / 0.02 =
  // 30; the tolerance of 1 allows for the gap kept to the wall.
  EXPECT_NEAR(mover->velocity().z, -(1 - kRadius) / kStep, 1);
  mover->Move({0, 0, -1});
  EXPECT_NEAR(glm::length(mover->velocity()), 0, 0.1f) << "blocked";
  // With time stopped the frame lasts 0 s, so displacement over time has no value and the velocity
  // is expected to be exactly zero.
  engine.clock().SetTimeScale(0);
  Frames(1, kStep);
  mover->Move({0, 0, 0.5f});
  EXPECT_EQ(mover->velocity(), glm::vec3(0)) << "a frame of no time";
}

TEST_F(CharacterMoverTest, CollidesWithItsLayersOnlyAndNeverWithItself) {
  CharacterMover* mover = nullptr;
  Load([&](Scene& scene) {
    mover = &Player(scene, {0, 0, 0});
    // Encloses the mover itself, and the hand below is a child reaching out in front; colliding
    // with either would stop it at the start.
    mover->object().Add<Collider>(glm::vec3(kRadius, kHalfHeight, kRadius));
    scene.Create("Hand", &mover->object()).Add<Collider>(glm::vec3(0.1f), glm::vec3(0, 0, -0.5f));
    SceneObject& ghostWall = scene.Create("GhostWall");
    ghostWall.SetPosition({0, 0, -3});
    ghostWall.Add<Collider>(glm::vec3(5, 5, 0.5f), glm::vec3(0), 3);
    scene.system<PhysicsWorld>().AddStaticBox({0, 0, -8}, {5, 5, 0.5f}, 2);  // face at z = -7.5
  });
  Frames(1, kStep);
  mover->collidesWith = ~engine::LayerBit(3);
  // Asks for 10 units in all, more than the 7.1 to the second wall, so that wall has to be what
  // stops it.
  for (int i = 0; i < 40; ++i) mover->Move({0, 0, -0.25f});
  EXPECT_NEAR(At(*mover).z, -7.5f + kRadius, kGap) << "through layer 3, stopped by layer 2";
  mover->collidesWith = engine::kAllLayers;
  for (int i = 0; i < 40; ++i) mover->Move({0, 0, 0.25f});
  // Coming back from behind, it meets the far face at z = -3.5 and rests a radius short of it, at
  // -3.9.
  EXPECT_NEAR(At(*mover).z, -3.5f - kRadius, kGap) << "stopped by layer 3 from its far side";
}

TEST_F(CharacterMoverTest, CopiesCollideOnTheirOwnAndSwitchedOffMoversStayPut) {
  SceneObject* copy = nullptr;
  CharacterMover* original = nullptr;
  Load([&](Scene& scene) {
    scene.system<PhysicsWorld>().AddStaticBox({0, 0, -2}, {5, 5, 1});  // face at z = -1
    SceneObject& prefab = scene.CreateTemplate("Walker");
    prefab.Add<CharacterMover>(kRadius, 2 * kHalfHeight).collidesWith = engine::LayerBit(0);
    copy = &scene.Instantiate(prefab, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    original = &Player(scene, {0, 0, 0});
  });
  Frames(1, kStep);
  auto& copied = *copy->Get<CharacterMover>();
  // The copy has to carry over the layer choice made on the template.
  EXPECT_EQ(copied.collidesWith, engine::LayerBit(0));
  copied.Move({0, 0, -5});
  EXPECT_NEAR(At(copied).z, -1 + kRadius, kGap);

  original->SetEnabled(false);
  // Moving a mover that is switched off does nothing but log one error; a clear path lies ahead
  // for this move, so only the switch can hold it.
  original->Move({0, 0, -0.5f});
  EXPECT_EQ(At(*original), glm::vec3(0));
  ASSERT_EQ(logLines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a test of
  // the line's prefix.
  EXPECT_EQ(logLines[0].rfind("error: physics: ", 0), 0u) << logLines[0];
}

}  // namespace
