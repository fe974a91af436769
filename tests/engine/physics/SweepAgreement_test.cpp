#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CharacterMover;
using engine::PhysicsWorld;
using engine::RayHit;
using engine::Scene;

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;

struct StaticBox {
  glm::vec3 centre;
  glm::vec3 halfExtents;
};

// A corner of a maze: a floor slab much larger than the walls, thin walls meeting and crossing,
// a low block to step against and a ceiling just over the body's head.
const StaticBox kBoxes[] = {
    {{0, -0.5f, 0}, {60, 0.5f, 60}}, {{0, 1.5f, -3}, {4, 1.5f, 0.1f}},      {{3.9f, 1.5f, 0}, {0.1f, 1.5f, 3}},
    {{-2, 1.5f, 1}, {2, 1.5f, 0.1f}}, {{1.2f, 0.15f, 1.1f}, {0.3f, 0.15f, 0.4f}}, {{-6, 2.1f, -1}, {2, 0.1f, 2}},
};

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform Upright(glm::vec3 at) { return btTransform(btQuaternion::getIdentity(), ToBullet(at)); }

// The same boxes in a plain collision world of Bullet's, swept with its general convex sweep.
class BulletsOwnWorld {
 public:
  // Its tree built as the physics world builds the level's, so it offers the boxes in the same
  // order: which box a sweep starting inside two reports depends on it.
  BulletsOwnWorld()
      : dispatcher_(&configuration_), broadphase_(&noPairs_), world_(&dispatcher_, &broadphase_, &configuration_) {
    broadphase_.m_deferedcollide = true;
    for (const StaticBox& box : kBoxes) {
      auto& placed = boxes_.emplace_back(std::make_unique<Placed>(box));
      world_.addCollisionObject(&placed->body);
    }
    broadphase_.optimize();
  }
  ~BulletsOwnWorld() {
    for (auto& placed : boxes_) world_.removeCollisionObject(&placed->body);
  }
  BulletsOwnWorld(const BulletsOwnWorld&) = delete;
  BulletsOwnWorld& operator=(const BulletsOwnWorld&) = delete;

  // Reported as the physics world reports its sweeps.
  std::optional<RayHit> Sweep(const btConvexShape& shape, glm::vec3 from, glm::vec3 to) const {
    btCollisionWorld::ClosestConvexResultCallback nearest(ToBullet(from), ToBullet(to));
    world_.convexSweepTest(&shape, Upright(from), Upright(to), nearest);
    if (!nearest.hasHit()) return std::nullopt;
    return RayHit{.point = ToGlm(nearest.m_hitPointWorld),
                  .normal = glm::normalize(ToGlm(nearest.m_hitNormalWorld)),
                  .distance = static_cast<float>(nearest.m_closestHitFraction) * glm::distance(from, to)};
  }

 private:
  struct Placed {
    explicit Placed(const StaticBox& box) : shape(ToBullet(box.halfExtents)) {
      body.setCollisionShape(&shape);
      body.setWorldTransform(Upright(box.centre));
    }
    btBoxShape shape;
    btCollisionObject body;
  };
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btNullPairCache noPairs_;
  btDbvtBroadphase broadphase_;
  mutable btCollisionWorld world_;
  std::vector<std::unique_ptr<Placed>> boxes_;
};

// Same hit or same miss, to the last bit.
void ExpectSame(const std::optional<RayHit>& ours, const std::optional<RayHit>& bullets, int& hits) {
  ASSERT_EQ(ours.has_value(), bullets.has_value());
  if (!ours) return;
  ++hits;
  EXPECT_EQ(ours->point, bullets->point);
  EXPECT_EQ(ours->normal, bullets->normal);
  EXPECT_EQ(ours->distance, bullets->distance);
}

class SweepAgreementTest : public murk::testing::EngineFixture {};

// The world's sweeps skip work Bullet's general sweep repeats for every query and find the level's
// boxes through a grid instead of Bullet's tree; what they find must not change by a bit, or a
// replay recorded before would play out differently.
TEST_F(SweepAgreementTest, SweepsFindWhatBulletsOwnSweepFindsBitForBit) {
  CharacterMover* mover = nullptr;
  Load([&](Scene& scene) {
    for (const StaticBox& box : kBoxes) scene.system<PhysicsWorld>().AddStaticBox(box.centre, box.halfExtents);
    mover = &scene.Create("Body").Add<CharacterMover>(kRadius, kHeight);
  });
  const PhysicsWorld& world = engine.scenes().active()->system<PhysicsWorld>();
  const BulletsOwnWorld bullets;
  const btCapsuleShape capsule(kRadius, kHeight - 2 * kRadius);

  // Bodies standing on the floor, a little above or sunk into it, moving every way and far.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-7, 5);
  std::uniform_real_distribution<float> height(0.85f, 1.2f);
  std::uniform_real_distribution<float> move(-1.5f, 1.5f);
  int capsuleHits = 0;
  int sphereHits = 0;
  constexpr int kSweeps = 3000;
  for (int i = 0; i < kSweeps; ++i) {
    const glm::vec3 from(across(random), height(random), across(random));
    const glm::vec3 by(move(random), move(random) / 4, move(random));
    const glm::vec3 to = from + (i % 3 == 0 ? glm::vec3(0, -0.05f, 0) : by);
    ExpectSame(world.SweepMover(*mover, from, to), bullets.Sweep(capsule, from, to), capsuleHits);

    const float radius = i % 2 ? kRadius : 0.25f;
    const btSphereShape sphere(radius);
    ExpectSame(world.SphereCast(from, radius, glm::vec3(0, -1, 0), kHeight / 2),
               bullets.Sweep(sphere, from, from - glm::vec3(0, kHeight / 2, 0)), sphereHits);
    if (HasFailure()) FAIL() << "sweep " << i << " from " << from.x << ", " << from.y << ", " << from.z;
  }
  // Both kinds of answer are asked for often.
  EXPECT_GT(capsuleHits, kSweeps / 4);
  EXPECT_LT(capsuleHits, kSweeps * 3 / 4);
  EXPECT_GT(sphereHits, kSweeps / 4);
  EXPECT_LT(sphereHits, kSweeps);
}

}  // namespace
