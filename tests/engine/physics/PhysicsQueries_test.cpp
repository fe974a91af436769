/*
 * Sets up small scenes of boxes and checks what a ray or a swept sphere meets first, how far off,
 * and with what point and normal. Each test fills its scene inside Load, then queries the active
 * scene's physics world, with hits turned into plain names so that objects, static geometry and
 * misses compare alike. The tests cover nearest hits, layer masks, length limits, triggers,
 * spheres and bad settings. One of them moves, turns, switches off and destroys objects between
 * queries, so there the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Collider;
using engine::LayerBit;
using engine::PhysicsWorld;
using engine::RayHit;
using engine::Scene;
using engine::SceneObject;

constexpr glm::vec3 kAhead{0, 0, -1};

class PhysicsQueriesTest : public murk::testing::EngineFixture {
 protected:
  // Looked up afresh on each call, so no reference to a scene's system is held from one use to the
  // next.
  PhysicsWorld& world() { return engine.scenes().active()->system<PhysicsWorld>(); }

  // A box object with a collider of half size 0.5, standing at `position`.
  static SceneObject& Crate(Scene& scene, const std::string& name, glm::vec3 position, int layer = 0,
                            bool trigger = false) {
    SceneObject& crate = scene.Create(name);
    crate.SetPosition(position);
    crate.Add<Collider>(glm::vec3(0.5f), glm::vec3(0), layer, trigger);
    return crate;
  }

  // The name of what the ray hit: an object's, "level" for static geometry, "nothing" for a miss.
  static std::string NameOf(const std::optional<RayHit>& hit) {
    // A miss has to be ruled out first, since the next line dereferences the hit; a hit with a
    // null object stands for static geometry.
    if (!hit) return "nothing";
    return hit->object ? hit->object->name() : "level";
  }
};

TEST_F(PhysicsQueriesTest, RayCastReportsTheNearestHit) {
  Load([&](Scene& scene) {
    auto& physics = scene.system<PhysicsWorld>();
    physics.AddStaticBox({0, 0, -10}, {2, 2, 0.5f});  // face at z = -9.5
    Crate(scene, "Crate", {0, 0, -5});                // face at z = -4.5
    // Its face at z = -2.5 is the nearest to the origin although it is added after the two behind
    // it, so the order of adding must not decide the hit.
    physics.AddStaticBox({0, 0, -3}, {0.5f, 0.5f, 0.5f});
    // Spans 2.5 to 3.5 in x and -0.5 to 0.5 in z; the sideways ray and the seam cases aim at it.
    physics.AddStaticBox({3, 0, 0}, {0.5f, 0.5f, 0.5f});
  });
  struct Case {
    glm::vec3 origin;
    glm::vec3 direction;
    std::string hit;
    float distance;
    glm::vec3 normal;
  };
  // Distances follow from the faces. From z = -6 the crate, which ends at -5.5, is already behind,
  // so the wall's face at -9.5 is 3.5 away; from -12 looking back, its rear face at -10.5 is 1.5
  // away. The seam cases put the face at z = 0.5 exactly 4, 4 + 16 = 20 and 4 + 16 + 64 = 84 units
  // off.
  const Case cases[] = {
      {{0, 0, 0}, kAhead, "level", 2.5f, {0, 0, 1}},
      {{0, 0, -4}, kAhead, "Crate", 0.5f, {0, 0, 1}},
      {{0, 0, -6}, kAhead, "level", 3.5f, {0, 0, 1}},
      {{0, 0, -12}, {0, 0, 1}, "level", 1.5f, {0, 0, -1}},
      {{0, 0, 0}, {2, 0, 0}, "level", 2.5f, {-1, 0, 0}},  // the direction need not be a unit vector
      // Long rays are cast in stretches of 4, 16, 64, ... units; hits right at the seams count.
      {{3, 0, 4.5f}, kAhead, "level", 4, {0, 0, 1}},
      {{3, 0, 20.5f}, kAhead, "level", 20, {0, 0, 1}},
      {{3, 0, 84.5f}, kAhead, "level", 84, {0, 0, 1}},
      {{3, 0, 0}, kAhead, "nothing", 0, {}},  // starts inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit + " at " + std::to_string(c.distance));
    const auto hit = world().RayCast(c.origin, c.direction, 100);
    // Fatal on a mismatch, so the lines below never read a missing hit; it also ends the whole
    // test, leaving later cases unrun.
    ASSERT_EQ(NameOf(hit), c.hit);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    // The direction is normalised first because distances are in world units: for {2, 0, 0} the
    // point is 2.5 along x, not 5.
    EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0, 1e-3);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0, 1e-3);
  }
}

TEST_F(PhysicsQueriesTest, RayCastSeesOnlyTheLayersOfTheMask) {
  Load([&](Scene& scene) {
    auto& physics = scene.system<PhysicsWorld>();
    physics.AddStaticBox({0, 0, -5}, {1, 1, 0.5f}, 9);  // a wall on layer 9
    physics.AddStaticBox({0, 0, -8}, {1, 1, 0.5f});     // behind it, on the default layer
    Crate(scene, "Exit", {10, 0, -5}, 9);
    Crate(scene, "Top", {20, 0, -5}, 31);
  });
  struct Case {
    glm::vec3 origin;
    engine::LayerMask mask;
    std::string hit;
    float distance;
  };
  // 512 is 1 << 9, the bit of layer 9, and 1 is the bit of layer 0. With mask 1 the ray goes
  // through the wall at 4.5 and stops at the one behind it, 7.5 away; an empty mask meets nothing.
  const Case cases[] = {
      {{0, 0, 0}, 512, "level", 4.5f},
      {{0, 0, 0}, 1, "level", 7.5f},
      {{0, 0, 0}, 0, "nothing", 0},
      {{10, 0, 0}, 512, "Exit", 4.5f},
      {{10, 0, 0}, 1, "nothing", 0},
      {{10, 0, 0}, LayerBit(9) | 1, "Exit", 4.5f},
      {{20, 0, 0}, LayerBit(31), "Top", 4.5f},
      {{20, 0, 0}, ~LayerBit(31), "nothing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask) + " from x " + std::to_string(c.origin.x));
    const auto hit = world().RayCast(c.origin, kAhead, 100, c.mask);
    ASSERT_EQ(NameOf(hit), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    }
  }
}

TEST_F(PhysicsQueriesTest, RayCastStopsAtMaxDistanceAndSkipsTriggers) {
  Load([&](Scene& scene) {
    Crate(scene, "Sensor", {0, 0, -2}, 0, true);
    Crate(scene, "Wall", {0, 0, -5});  // face at z = -4.5
  });
  // The limits lie either side of the wall's face at 4.5. The sensor's face at z = -1.5 is within
  // both, so a miss at 4.4 also shows that the trigger was passed over.
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 4.4f)), "nothing");
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 4.6f)), "Wall");
  EXPECT_EQ(NameOf(world().SphereCast({}, 0.25f, kAhead, 10)), "Wall");
  EXPECT_EQ(NameOf(world().RayCast({}, {0, 0, 0}, 10)), "nothing");
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 0)), "nothing");
  // NAN fails every ordered comparison, so a guard written as "distance <= 0" would not catch it.
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, NAN)), "nothing");
}

TEST_F(PhysicsQueriesTest, CollidersFollowTheirObjectsAndLeaveWhenSwitchedOff) {
  SceneObject* crate = nullptr;
  Load([&](Scene& scene) {
    crate = &Crate(scene, "Crate", {0, 0, -5});
    // As a child of the crate the arm stands at world z -2, its collider's centre at -1.5 and its
    // front face at -1.25.
    SceneObject& arm = scene.Create("Arm", crate);
    arm.SetLocalPosition({0, 0, 3});
    arm.Add<Collider>(glm::vec3(0.25f), glm::vec3(0, 0, 0.5f));  // centred at local z 3.5
  });
  // No frame runs between the move and the next query, so colliders must be up to date as soon as
  // a query is made.
  crate->SetPosition({4, 0, -5});
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 20)), "nothing");
  const auto moved = world().RayCast({4, 0, 0}, kAhead, 20);
  ASSERT_EQ(NameOf(moved), "Arm") << "the child's collider stands in front of its parent's";
  EXPECT_NEAR(moved->distance, 5 - 3.5f - 0.25f, 1e-3);

  // Turned a quarter round Y, the child swings to the parent's side.
  crate->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  // The turn carries the arm's local +Z to +X, so its collider is centred near x 7.5, clear of the
  // ray at x 4; the crate looks the same after a quarter turn.
  const auto turned = world().RayCast({4, 0, 0}, kAhead, 20);
  ASSERT_EQ(NameOf(turned), "Crate");
  EXPECT_NEAR(turned->distance, 4.5f, 1e-3);
  crate->SetRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
  // At 45 degrees an upright edge of the crate points at the ray, half a diagonal (about 0.707)
  // from the centre, which gives about 4.293.
  const auto corner = world().RayCast({4, 0, 0}, kAhead, 20);
  ASSERT_EQ(NameOf(corner), "Crate");
  EXPECT_NEAR(corner->distance, 5 - 0.5f * std::sqrt(2.f), 1e-3);

  crate->SetActive(false);
  EXPECT_EQ(NameOf(world().RayCast({4, 0, 0}, kAhead, 20)), "nothing");
  crate->SetActive(true);
  EXPECT_EQ(NameOf(world().RayCast({4, 0, 0}, kAhead, 20)), "Crate");
  // Unlike switching off, destruction is given a frame before it is checked; the pointer must not
  // be used after this.
  crate->Destroy();
  Frames(1);
  EXPECT_EQ(NameOf(world().RayCast({4, 0, 0}, kAhead, 20)), "nothing");
}

TEST_F(PhysicsQueriesTest, SphereCastHitsWhatTheRayPassesBy) {
  Load([&](Scene& scene) { Crate(scene, "Crate", {0.8f, 0, -5}); });  // spans x 0.3 to 1.3
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 10)), "nothing");
  EXPECT_EQ(NameOf(world().SphereCast({}, 0.25f, kAhead, 10)), "nothing");
  // The edge is 0.3 to the side of the path, so a radius of 0.5 touches it sqrt(0.25 - 0.09) = 0.4
  // before the centre draws level: 4.5 - 0.4 = 4.1.
  const auto hit = world().SphereCast({}, 0.5f, kAhead, 10);
  ASSERT_EQ(NameOf(hit), "Crate");
  // The sphere meets the box's near edge (x 0.3, z -4.5) when its centre is 0.4 short of it; Bullet
  // rounds box edges by its collision margin, which lets the sphere a little closer.
  EXPECT_NEAR(hit->distance, 4.1f, 0.03f);
  EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0.3f, 0, -4.5f)), 0, 0.03f);
  // The limit counts the travel of the sphere's centre: 4 is short of 4.1, though the sphere's
  // front would reach 4.5.
  EXPECT_EQ(NameOf(world().SphereCast({}, 0.5f, kAhead, 4)), "nothing");
  EXPECT_EQ(NameOf(world().SphereCast({}, 0.5f, kAhead, 10, LayerBit(3))), "nothing");
}

TEST_F(PhysicsQueriesTest, BadSettingsAreLoggedAndReplaced) {
  Load([&](Scene& scene) {
    Crate(scene, "Stray", {0, 0, -5}, 40);
    scene.system<PhysicsWorld>().AddStaticBox({5, 0, -5}, {-1, NAN, 1});
    scene.system<PhysicsWorld>().AddStaticBox({NAN, 0, 0}, {1, 1, 1});
  });
  EXPECT_EQ(NameOf(world().RayCast({}, kAhead, 10, LayerBit(0))), "Stray") << "an unknown layer falls back to 0";
  EXPECT_EQ(NameOf(world().RayCast({5, 0, 0}, kAhead, 10)), "level") << "a box with bad sizes still stands";
  // Three bad calls, three lines: the box with both a negative and a NAN size does not add a
  // fourth.
  ASSERT_EQ(logLines.size(), 3u);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  for (const std::string& line : logLines) EXPECT_EQ(line.rfind("error: physics: ", 0), 0u) << line;
}

}  // namespace
