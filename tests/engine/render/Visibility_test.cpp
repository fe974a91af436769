/*
 * Steps frames through small hand-built rooms and reads visible() off their bodies, to pin down
 * when a body counts as seen: its box must reach into a live camera's view and must not be hidden
 * behind walls or other objects' colliders. A test furnishes its room through LoadRoom, runs at
 * least one frame so that a pass can give its verdict, and then asserts. After a change such as
 * turning the eye or disabling a camera, a further frame runs before the effect is checked. The
 * fixture's eye and camera point into the room loaded last.
 */
#include "engine/render/Visibility.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using engine::VisibleBody;

// A static box for the physics world, reaching halfExtents from its centre to either side, so 3
// makes a wall 6 m wide. The layer is an index, not a mask; the default 0 matches LayerBit(0), the
// mask most occlusion cases use.
struct Wall {
  glm::vec3 center;
  glm::vec3 halfExtents;
  int layer = 0;
};

// One camera at the origin looking along -Z: 60 degrees high, 16:9, near 0.05, far 200.
class VisibilityTest : public murk::testing::EngineFixture {
 protected:
  // Sets eye and camera before furnish runs, so furnish may already use them. The lambda holds its
  // own copy of furnish and does not depend on this call's parameter staying alive.
  engine::Scene& LoadRoom(std::function<void(engine::Scene&)> furnish, const std::string& name = "Room") {
    return Load(
        [this, furnish](engine::Scene& scene) {
          eye = &scene.Create("Eye");
          camera = &eye->Add<engine::Camera>();
          camera->fieldOfView = 60;
          camera->aspect = 16.0f / 9.0f;
          camera->nearClip = 0.05f;
          camera->farClip = 200;
          furnish(scene);
        },
        name);
  }
  // With a parent given, the position is relative to it, so turning or moving the parent moves the
  // body in the world.
  static VisibleBody& AddBody(engine::Scene& scene, glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.5f),
                              engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = scene.Create("Body", parent);
    object.SetLocalPosition(position);
    return object.Add<VisibleBody>(halfExtents);
  }
  // Fetches the physics world even for an empty list, so a case without walls still runs with one
  // in the scene.
  static void AddWalls(engine::Scene& scene, const std::vector<Wall>& walls) {
    auto& physics = scene.system<engine::PhysicsWorld>();
    for (const Wall& wall : walls) physics.AddStaticBox(wall.center, wall.halfExtents, wall.layer);
  }
  static glm::quat TurnedAround() { return glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)); }

  engine::SceneObject* eye = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(VisibilityTest, BodyCountsAsSeenWhenItsBoxReachesIntoTheView) {
  struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 halfExtents;
    bool seen;
  };
  // At 5 m the view reaches 5 * tan(30) = 2.9 m up and 16/9 of that, 5.1 m, sideways. The body at
  // x = 5.3 has its edge at 4.8 and reaches in, which it would not if the 60 degrees were taken as
  // the width. The one at y = 4 has its underside at 3.5 and stays out even at its far face, where
  // the view is 3.2 m high. At the far clip, -200.3 puts the near face at 199.8, just inside 200,
  // while -201 puts it at 200.5.
  const std::vector<Case> cases = {
      {"straight ahead", {0, 0, -5}, glm::vec3(0.5f), true},
      {"behind", {0, 0, 5}, glm::vec3(0.5f), false},
      {"beside, out of the view", {8, 0, -5}, glm::vec3(0.5f), false},
      {"edge reaching in from the side (wide view)", {5.3f, 0, -5}, glm::vec3(0.5f), true},
      {"above, out of the view (narrow height)", {0, 4, -5}, glm::vec3(0.5f), false},
      {"beyond the far clip", {0, 0, -201}, glm::vec3(0.5f), false},
      {"straddling the far clip", {0, 0, -200.3f}, glm::vec3(0.5f), true},
      {"closer than the near clip", {0, 0, -0.03f}, glm::vec3(0.02f), true},
      {"around the eye", {0, 0, 0}, glm::vec3(0.3f), true},
      {"0.35 behind the eye", {0, 0, 0.35f}, glm::vec3(0.3f, 0.9f, 0.3f), false},
  };
  std::vector<VisibleBody*> bodies;
  LoadRoom([&](engine::Scene& scene) {
    for (const Case& each : cases) bodies.push_back(&AddBody(scene, each.position, each.halfExtents));
  });
  Frames(1);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(bodies[i]->visible(), cases[i].seen) << cases[i].name;
}

TEST_F(VisibilityTest, PlacementIsReadFromTheWorld) {
  VisibleBody* underTurnedParent = nullptr;
  VisibleBody* boxOffsetForward = nullptr;
  VisibleBody* boxOffsetBack = nullptr;
  LoadRoom([&](engine::Scene& scene) {
    engine::SceneObject& turned = scene.Create("Turned");
    turned.SetLocalRotation(TurnedAround());
    // Half a turn of the parent takes the local z of 5 to -5 in the world, in front of the eye.
    underTurnedParent = &AddBody(scene, {0, 0, 5}, glm::vec3(0.5f), &turned);
    boxOffsetForward = &AddBody(scene, {0, 0, 5});
    // The box lies at 5 - 10 = -5, ahead, although its object stands behind the eye; boxOffsetBack
    // is the mirror case, at -5 + 10 = 5.
    boxOffsetForward->center = {0, 0, -10};
    boxOffsetBack = &AddBody(scene, {0, 0, -5});
    boxOffsetBack->center = {0, 0, 10};
  });
  Frames(1);
  EXPECT_TRUE(underTurnedParent->visible());
  EXPECT_TRUE(boxOffsetForward->visible());
  EXPECT_FALSE(boxOffsetBack->visible());

  // Facing +Z swaps every verdict, so none of the three can pass by being stuck at one value.
  eye->SetLocalRotation(TurnedAround());
  Frames(1);
  EXPECT_FALSE(underTurnedParent->visible());
  EXPECT_FALSE(boxOffsetForward->visible());
  EXPECT_TRUE(boxOffsetBack->visible());
}

TEST_F(VisibilityTest, CreatureJustBehindIsSeenOnceTheCameraTurnsToIt) {
  VisibleBody* creature = nullptr;
  LoadRoom([&](engine::Scene& scene) {
    AddWalls(scene, {{{0, -1.5f, 0}, {20, 0.5f, 20}}});  // the floor
    creature = &AddBody(scene, {0, 0, 0.35f}, {0.3f, 0.9f, 0.3f});
    // The collider is exactly as large as the body's box, so a sight line to the box meets it too
    // and must not take it for an obstacle.
    creature->object().Add<engine::Collider>(glm::vec3(0.3f, 0.9f, 0.3f));
  });
  Frames(1);
  EXPECT_FALSE(creature->visible());

  eye->SetLocalRotation(TurnedAround());
  Frames(1);
  EXPECT_TRUE(creature->visible()) << "in front, nearer than the near clip in part, its own collider around it";
}

TEST_F(VisibilityTest, StaticGeometryOnTheOccluderLayersHidesWhatIsEntirelyBehindIt) {
  // The defaults put a 1 m cube 10 m ahead with layer 0 hiding; a case names only what differs.
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    bool seen;
    engine::LayerMask occluders = engine::LayerBit(0);
    glm::vec3 bodyAt{0, 0, -10};
    glm::vec3 bodyHalfExtents{0.5f};
  };
  // The low walls are measured against the body's near top edge, 0.5 m up and 9.5 m away. The line
  // to it passes the wall's near face, 4.9 m off, at 0.5 * 4.9 / 9.5 = 0.26 m. A wall topping out
  // at -1 + 1.225 = 0.225 m leaves that edge in sight, so testing the body's centre alone would
  // not do. In the last case the box spans z from -1.5 to 0.5 and holds the eye, which makes it
  // seen whatever stands between.
  const std::vector<Case> cases = {
      {"open view", {}, true},
      {"wall between", {{{0, 0, -5}, {3, 3, 0.1f}}}, false},
      {"half of it out past a corner", {{{-2, 0, -5}, {2, 3, 0.1f}}}, true},
      {"only its top over a low wall", {{{0, -1, -5}, {3, 1.1f, 0.1f}}}, true},
      {"only its near top edge over a low wall", {{{0, -1, -5}, {3, 1.225f, 0.1f}}}, true},
      {"nothing over a low wall", {{{0, -1, -5}, {3, 1.25f, 0.1f}}}, false},
      {"wall beside the line of sight", {{{3, 0, -5}, {1, 3, 0.1f}}}, true},
      {"wall behind it", {{{0, 0, -15}, {3, 3, 0.1f}}}, true},
      {"wall on a layer that hides nothing", {{{0, 0, -5}, {3, 3, 0.1f}, 2}}, true},
      {"wall on a layer set to hide", {{{0, 0, -5}, {3, 3, 0.1f}, 2}}, false, engine::LayerBit(2)},
      {"the eye inside it, a wall through it", {{{0, 0, -0.3f}, {3, 3, 0.05f}}}, true, engine::LayerBit(0),
       {0, 0, -0.5f}, glm::vec3(1)},
  };
  for (const Case& each : cases) {
    VisibleBody* body = nullptr;
    LoadRoom(
        [&](engine::Scene& scene) {
          // Set while the room is being furnished, so the first pass already goes by this mask.
          scene.system<engine::Visibility>().occluders = each.occluders;
          AddWalls(scene, each.walls);
          body = &AddBody(scene, each.bodyAt, each.bodyHalfExtents);
        },
        each.name);
    Frames(1);
    EXPECT_EQ(body->visible(), each.seen) << each.name;
  }
}

TEST_F(VisibilityTest, SolidCollidersHideOtherBodiesButNeverTheirOwn) {
  VisibleBody* behindDoor = nullptr;
  VisibleBody* ownCollider = nullptr;
  VisibleBody* colliderOnParent = nullptr;
  LoadRoom([&](engine::Scene& scene) {
    scene.system<engine::PhysicsWorld>();
    engine::SceneObject& door = scene.Create("Door");
    door.SetLocalPosition({0, 0, -5});
    door.Add<engine::Collider>(glm::vec3(1, 2, 0.1f));
    behindDoor = &AddBody(scene, {0, 0, -10});

    ownCollider = &AddBody(scene, {5, 0, -10});
    // Larger than the body's 0.5 on every side, so no line reaches the box without crossing this
    // collider first.
    ownCollider->object().Add<engine::Collider>(glm::vec3(0.7f));

    engine::SceneObject& creature = scene.Create("Creature");
    creature.SetLocalPosition({-5, 0, -10});
    creature.Add<engine::Collider>(glm::vec3(0.7f));
    // The collider sits on the parent here, so a body's own colliders include those further up its
    // hierarchy.
    colliderOnParent = &AddBody(scene, {0, 0, 0}, glm::vec3(0.5f), &creature);
  });
  Frames(1);
  EXPECT_FALSE(behindDoor->visible());
  EXPECT_TRUE(ownCollider->visible());
  EXPECT_TRUE(colliderOnParent->visible());
}

TEST_F(VisibilityTest, BodyThatIsNotLiveIsNeverSeen) {
  VisibleBody* body = nullptr;
  // A Ref rather than a plain pointer, because it can still be asked once its object is destroyed
  // and then tests false.
  engine::Ref<VisibleBody> doomed;
  LoadRoom([&](engine::Scene& scene) {
    body = &AddBody(scene, {0, 0, -5});
    doomed = &AddBody(scene, {1, 0, -5});
  });
  Frames(1);
  ASSERT_TRUE(body->visible());
  ASSERT_TRUE(doomed->visible());

  body->SetEnabled(false);
  EXPECT_FALSE(body->visible()) << "at once, not only from the next pass";
  Frames(1);
  EXPECT_FALSE(body->visible());
  body->SetEnabled(true);
  EXPECT_FALSE(body->visible()) << "not before a pass has seen it";
  Frames(1);
  EXPECT_TRUE(body->visible());

  // The body itself stays enabled; its object being inactive is enough to hide it.
  body->object().SetActive(false);
  Frames(1);
  EXPECT_FALSE(body->visible());

  doomed->object().Destroy();
  Frames(2);
  EXPECT_FALSE(doomed);
}

TEST_F(VisibilityTest, SeenWhenAnyLiveCameraSeesIt) {
  VisibleBody* ahead = nullptr;
  VisibleBody* farAway = nullptr;
  engine::Camera* second = nullptr;
  LoadRoom([&](engine::Scene& scene) {
    ahead = &AddBody(scene, {0, 0, -5});
    farAway = &AddBody(scene, {100, 0, -5});
    engine::SceneObject& rig = scene.Create("Rig");
    rig.SetLocalPosition({100, 0, 0});
    // Stands 100 m to the side, so each body lies ahead of one camera and far outside the other's
    // view.
    second = &scene.Create("SecondEye", &rig).Add<engine::Camera>();
  });
  Frames(1);
  EXPECT_TRUE(ahead->visible());
  EXPECT_TRUE(farAway->visible());

  camera->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(ahead->visible());
  EXPECT_TRUE(farAway->visible());

  // Switches the camera off through its parent, with its own enabled flag untouched.
  second->object().parent()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(ahead->visible());
  EXPECT_FALSE(farAway->visible());

  // Live again, a camera counts again; gone, it is tested no more.
  camera->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(ahead->visible());
  camera->object().Destroy();  // at the frame's end
  Frames(2);
  EXPECT_FALSE(ahead->visible());
}

TEST_F(VisibilityTest, PlacementThatIsNotANumberIsLoggedOnceAndNeverSeen) {
  VisibleBody* broken = nullptr;
  VisibleBody* ahead = nullptr;
  LoadRoom([&](engine::Scene& scene) {
    scene.system<engine::PhysicsWorld>();
    broken = &AddBody(scene, {std::nanf(""), 0, -5});
    ahead = &AddBody(scene, {0, 0, -5});
  });
  // Three passes meet the broken placement, yet one line is expected: the report is not repeated
  // each frame.
  Frames(3);
  EXPECT_FALSE(broken->visible());
  EXPECT_TRUE(ahead->visible());
  // An assertion that stops the test, since the next line reads the first entry.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].rfind("error: render: ", 0), 0u) << logLines[0];

  eye->SetLocalPosition({0, std::nanf(""), 0});
  Frames(1);
  EXPECT_FALSE(ahead->visible()) << "a camera placed nowhere sees nothing";
}

// Moves its body into view at the physics step and notes, in its frame step, whether it is seen.
class StepIntoView : public engine::Cloneable<StepIntoView, engine::Behaviour> {
 public:
  // Keeps a pointer to the caller's vector, which must outlive the frames this behaviour runs in.
  explicit StepIntoView(std::vector<bool>& seenInFrameSteps)
      : Cloneable(engine::kEveryPhysicsStep | engine::kEveryFrame), seen_(&seenInFrameSteps) {}
  void EveryPhysicsStep() override { object().SetLocalPosition({0, 0, -5}); }
  void EveryFrame() override { seen_->push_back(object().Get<VisibleBody>()->visible()); }

 private:
  std::vector<bool>* seen_;
};

TEST_F(VisibilityTest, VerdictIsReadyForTheFrameStepsOfTheSameFrame) {
  std::vector<bool> seenInFrameSteps;
  LoadRoom([&](engine::Scene& scene) {
    VisibleBody& body = AddBody(scene, {0, 0, 5});
    body.object().Add<StepIntoView>(seenInFrameSteps);
  });
  // The body starts behind the eye and comes into view only in the physics step. The single true
  // therefore needs the pass to run after physics and before the frame steps; at either end of the
  // frame it would come out false.
  engine.Step(0.02);
  EXPECT_EQ(seenInFrameSteps, std::vector<bool>{true});
}

}  // namespace
