/*
 * Checks the order and timing of the calls a scene makes on its objects, from building and loading
 * through the frame steps to destruction and scene change. A recording behaviour adds a tagged
 * line to a journal for each call it gets, and comparing the whole journal catches missing, extra
 * and misplaced calls alike. Where only later calls matter, the journal is cleared after the scene
 * has settled. The remaining tests cover lookup by path, failed loads and how placement passes
 * from parent to child.
 */
#include <gtest/gtest.h>

#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes every callback it receives into a shared journal, tagged with its name.
class Recorder : public engine::Cloneable<Recorder, engine::Behaviour> {
 public:
  // The hooks choose which per-frame calls the behaviour is given; enabling, starting, disabling
  // and messages arrive even with kNoHooks. The journal is held by pointer, so a copy made from a
  // template writes into the same journal as its original.
  Recorder(Journal& journal, std::string tag, unsigned hooks = engine::kEveryFrame | engine::kAfterFrame |
                                                                  engine::kEveryPhysicsStep)
      : Cloneable(hooks), journal_(&journal), tag_(std::move(tag)) {}

  void OnStart() override { Note("start"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void EveryFrame() override { Note("frame"); }
  void AfterFrame() override { Note("after"); }
  void EveryPhysicsStep() override { Note("physics"); }
  // The result is what Send hands back to its caller, so "RUN" counts as handled and other
  // messages do not, although both are noted.
  bool OnMessage(std::string_view message) override {
    Note("message " + std::string(message));
    return message == "RUN";
  }
  // The wait comes before the note, so starting the routine adds nothing to the journal. The loop
  // has no end of its own and lasts as long as its owner keeps it running.
  engine::Routine Tick() {
    for (;;) {
      co_await engine::NextFrame();
      Note("routine");
    }
  }
  engine::Routine AtFrameEnd() {
    for (;;) {
      co_await engine::FrameEnd();
      Note("frame end");
    }
  }
  void Note(const std::string& what) { journal_->push_back(tag_ + " " + what); }

 private:
  Journal* journal_;
  std::string tag_;
};

class SceneLifecycleTest : public murk::testing::EngineFixture {
 protected:
  Journal journal;
};

TEST_F(SceneLifecycleTest, FrameOrderIsPhysicsFrameRoutinesAfterFrameEnd) {
  Recorder* recorder = nullptr;
  Load([&](engine::Scene& scene) { recorder = &scene.Create("A").Add<Recorder>(journal, "a"); });
  // A step of no length gets the start-up call out of the way without adding time towards a
  // physics step. The routines are started after it, so that the next step shows one full round of
  // each call.
  engine.Step(0.0);
  recorder->StartRoutine(recorder->Tick());
  recorder->StartRoutine(recorder->AtFrameEnd());
  journal.clear();
  // 0.02 s is long enough for exactly one physics step, so "a physics" appears once.
  engine.Step(0.02);
  EXPECT_EQ(journal, (Journal{"a physics", "a frame", "a routine", "a after", "a frame end"}));
}

TEST_F(SceneLifecycleTest, LoadEnablesThenStartsBeforeTheFirstFrameStep) {
  Load([&](engine::Scene& scene) {
    scene.Create("A").Add<Recorder>(journal, "a");
    EXPECT_TRUE(journal.empty()) << "nothing is called while the scene is being built";
  });
  EXPECT_EQ(journal, Journal{"a enabled"});
  engine.Step(1.0 / 60);
  // The recorder asks for physics steps too, but 1/60 s is about 0.0167 s, too short for one to
  // fall due, so none is listed.
  EXPECT_EQ(journal, (Journal{"a enabled", "a start", "a frame", "a after"}));
}

TEST_F(SceneLifecycleTest, ObjectStartingSwitchedOffStartsWhenSwitchedOn) {
  engine::SceneObject* player = nullptr;
  Load([&](engine::Scene& scene) {
    player = &scene.Create("Player");
    player->SetActive(false);
    // The body itself is switched on; it is the inactive parent that holds back its callbacks.
    scene.Create("Body", player).Add<Recorder>(journal, "body", engine::kNoHooks);
  });
  Frames(5);
  EXPECT_TRUE(journal.empty());
  player->SetActive(true);
  // Enabling happens inside SetActive, while the start-up call waits for the next frame.
  EXPECT_EQ(journal, Journal{"body enabled"});
  Frames(1);
  EXPECT_EQ(journal, (Journal{"body enabled", "body start"}));
  player->SetActive(false);
  player->SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"body enabled", "body start", "body disabled", "body enabled"}))
      << "start-up runs once";
}

TEST_F(SceneLifecycleTest, OnlyRequestedHooksAreCalled) {
  Load([&](engine::Scene& scene) { scene.Create("A").Add<Recorder>(journal, "a", engine::kAfterFrame); });
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a enabled", "a start", "a after"}));
}

TEST_F(SceneLifecycleTest, DisabledBehaviourGetsNoFrameSteps) {
  Recorder* recorder = nullptr;
  Load([&](engine::Scene& scene) { recorder = &scene.Create("A").Add<Recorder>(journal, "a", engine::kEveryFrame); });
  Frames(1);
  journal.clear();
  recorder->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(journal, Journal{"a disabled"});
}

TEST_F(SceneLifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  // A Ref turns false once its object is gone, so it can be asked after the destruction, which a
  // plain pointer could not.
  engine::Ref<engine::SceneObject> doomed;
  Load([&](engine::Scene& scene) {
    doomed = scene.Create("Doomed");
    doomed->Add<Recorder>(journal, "d", engine::kEveryFrame);
  });
  Frames(1);
  doomed->Destroy();
  EXPECT_TRUE(doomed) << "still there until the frame ends";
  journal.clear();
  Frames(1);
  EXPECT_FALSE(doomed);
  // An object destroyed between frames still gets the whole of the next frame, and is disabled
  // only at its end.
  EXPECT_EQ(journal, (Journal{"d frame", "d disabled"}));
}

TEST_F(SceneLifecycleTest, DestroyingOnePartLeavesTheObject) {
  engine::SceneObject* holder = nullptr;
  Load([&](engine::Scene& scene) {
    holder = &scene.Create("Holder");
    holder->Add<Recorder>(journal, "r");
  });
  engine::Ref<Recorder> part = *holder->Get<Recorder>();
  // Passing the behaviour instead of its object removes that one part. The holder stays valid, so
  // the plain pointer to it may still be used below.
  engine.scenes().active()->Destroy(*part);
  Frames(1);
  EXPECT_FALSE(part);
  EXPECT_EQ(holder->Get<Recorder>(), nullptr);
  EXPECT_EQ(engine.scenes().active()->Find("Holder"), holder);
}

TEST_F(SceneLifecycleTest, FindsChildrenByNameAndPath) {
  Load([&](engine::Scene& scene) {
    auto& player = scene.Create("Player");
    auto& rig = scene.Create("CameraRig", &player);
    scene.Create("MainCamera", &rig);
  });
  engine::Scene& scene = *engine.scenes().active();
  ASSERT_NE(scene.Find("Player"), nullptr);
  // A path given to an object starts among its children and leaves out its own name, while one
  // given to the scene starts at a root. Path() gives the rooted form. A step that matches nothing
  // yields null.
  EXPECT_EQ(scene.Find("Player")->Find("CameraRig/MainCamera")->Path(), "Player/CameraRig/MainCamera");
  EXPECT_EQ(scene.Find("Player/CameraRig/MainCamera")->name(), "MainCamera");
  EXPECT_EQ(scene.Find("Player")->Find("CameraRig/Nope"), nullptr);
  EXPECT_EQ(scene.Find("Nobody"), nullptr);
}

TEST_F(SceneLifecycleTest, TemplatesAreNeverLiveAndCopiesAre) {
  engine::SceneObject* creature = nullptr;
  Load([&](engine::Scene& scene) {
    creature = &scene.CreateTemplate("Creature");
    scene.Create("Body", creature).Add<Recorder>(journal, "body", engine::kEveryFrame);
  });
  Frames(2);
  EXPECT_TRUE(journal.empty());
  engine::Scene& scene = *engine.scenes().active();
  // The quaternion takes w first, so this is no rotation. The journal below holds one set of
  // calls, from the copy alone: the template stays silent after it has been copied.
  engine::SceneObject& copy = scene.Instantiate(*creature, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  Frames(1);
  EXPECT_EQ(journal, (Journal{"body enabled", "body start", "body frame"}));
  EXPECT_EQ(copy.position(), glm::vec3(1, 2, 3));
  ASSERT_NE(copy.GetInChildren<Recorder>(), nullptr);
  EXPECT_NE(copy.GetInChildren<Recorder>(), creature->GetInChildren<Recorder>());
}

TEST_F(SceneLifecycleTest, MessagesReachTheObjectsBehaviours) {
  engine::SceneObject* body = nullptr;
  Load([&](engine::Scene& scene) {
    body = &scene.Create("Body");
    body->Add<Recorder>(journal, "b", engine::kNoHooks);
  });
  // Drops the "b enabled" written during the load, so only the messages are compared.
  journal.clear();
  EXPECT_TRUE(body->Send("RUN"));
  EXPECT_FALSE(body->Send("JUMP"));
  EXPECT_EQ(journal, (Journal{"b message RUN", "b message JUMP"}));
}

TEST_F(SceneLifecycleTest, SceneChangeDuringAFrameWaitsForTheFrameToEnd) {
  Load([&](engine::Scene& scene) { scene.Create("A").Add<Recorder>(journal, "a", engine::kEveryFrame); });
  engine.scenes().Register("Next", [&](engine::Scene& scene) { scene.Create("N").Add<Recorder>(journal, "n"); });
  Frames(1);
  journal.clear();

  // Asks for the change from inside a frame step, which is the case where the running scene must
  // outlive the request.
  class Changer : public engine::Cloneable<Changer, engine::Behaviour> {
   public:
    Changer() : Cloneable(engine::kEveryFrame) {}
    void EveryFrame() override { engine().scenes().RequestLoad("Next"); }
  };
  engine.scenes().active()->Find("A")->Add<Changer>();
  Frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "Next");
  // The old scene finishes its frame and is disabled before the new one is enabled. There is no "n
  // start" yet, since that comes with the new scene's first step.
  EXPECT_EQ(journal, (Journal{"a frame", "a disabled", "n enabled"}));
}

TEST_F(SceneLifecycleTest, LoadingAnUnknownSceneLogsAndChangesNothing) {
  Load([](engine::Scene& scene) { scene.Create("A"); });
  EXPECT_FALSE(engine.scenes().RequestLoad("Nowhere"));
  EXPECT_EQ(engine.scenes().activeName(), "Test");
  ASSERT_FALSE(logLines.empty());
  EXPECT_EQ(logLines.back(), "error: engine: there is no scene named \"Nowhere\"");
}

TEST_F(SceneLifecycleTest, PlacementComposesThroughParents) {
  engine::SceneObject* child = nullptr;
  Load([&](engine::Scene& scene) {
    auto& parent = scene.Create("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    child = &scene.Create("Child", &parent);
    // A quarter turn to the left carries the child's offset (0, 0, -1) to (-1, 0, 0), and the
    // parent's 10 along X makes that 9.
    child->SetLocalPosition({0, 0, -1});
  });
  const glm::vec3 position = child->position();
  EXPECT_NEAR(position.x, 9, 1e-5);
  EXPECT_NEAR(position.z, 0, 1e-5);
  EXPECT_NEAR(child->forward().x, -1, 1e-5) << "a left turn of 90 degrees faces -X";
  child->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->position().x, 0, 1e-5);
  // The third argument counts along forward, which is -X here and not the local +Z, so moving by 2
  // from the origin ends at x = -2.
  child->MoveInOwnFrame(0, 0, 2);
  EXPECT_NEAR(child->position().x, -2, 1e-5);
}

}  // namespace
