/*
 * Checks when routines run, wait and end. A behaviour that logs its own steps is loaded into a
 * small scene, its routines are started by hand, and frames are then stepped a counted number of
 * times. Because the log grows only when a routine actually moves on, its length and last entry
 * show whether a wait is still pending. Stopping, deactivating, destroying and unloading are each
 * checked as ways for a routine to end.
 */
#include <gtest/gtest.h>

#include "engine/routine/Completion.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameSeconds;
using engine::Routine;

// Records the steps of its routines as they happen.
class Stepper : public engine::Cloneable<Stepper, engine::Behaviour> {
 public:
  std::vector<std::string> steps;

  Routine WaitGame(double seconds) {
    steps.push_back("first");
    co_await GameSeconds(seconds);
    steps.push_back("after game wait");
  }
  Routine WaitReal(double seconds) {
    co_await engine::RealSeconds(seconds);
    steps.push_back("after real wait");
  }
  Routine CountFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      steps.push_back("frame " + std::to_string(clock().frameCount()));
      co_await engine::NextFrame();
    }
  }
  Routine Await(engine::Completion<int> completion) {
    const int value = co_await completion;
    steps.push_back("got " + std::to_string(value));
  }
  // Stopping does not cut the current step short: the routine runs on to its next co_await and is
  // never resumed from there, so the last line is not reached.
  Routine StopSelf(engine::RoutineHandle* self) {
    co_await engine::NextFrame();
    self->Stop();
    steps.push_back("after stopping itself");
    co_await engine::NextFrame();
    steps.push_back("never");
  }
};

class RoutineTest : public murk::testing::EngineFixture {
 protected:
  void SetUp() override {
    Load([this](engine::Scene& scene) { stepper = &scene.Create("Holder").Add<Stepper>(); });
  }
  Stepper* stepper = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  stepper->StartRoutine(stepper->WaitGame(1));
  EXPECT_EQ(stepper->steps, std::vector<std::string>{"first"});
}

TEST_F(RoutineTest, GameWaitEndsInTheFrameItsTimePasses) {
  stepper->StartRoutine(stepper->WaitGame(0.5));
  // The wait spans 30 frames of 1/60 s: after 29 only about 0.483 s have passed, and the next
  // frame brings it to 0.5.
  Frames(29);
  EXPECT_EQ(stepper->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(stepper->steps.back(), "after game wait");
}

TEST_F(RoutineTest, GameWaitsHoldAtScaleZeroAndRealWaitsGoOn) {
  stepper->StartRoutine(stepper->WaitGame(0.5));
  stepper->StartRoutine(stepper->WaitReal(0.5));
  engine.clock().SetTimeScale(0);
  // 120 frames are far more than either wait needs, so only the stopped game clock can be holding
  // the first one. WaitReal logs nothing before its wait, hence two entries and not three.
  Frames(120);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"first", "after real wait"}));
  engine.clock().SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(stepper->steps.back(), "after game wait");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  stepper->StartRoutine(stepper->CountFrames(3));
  // "frame 0" is logged inside the start call, before any frame. The three frames then resume the
  // loop three times: two log frames 1 and 2, and the third ends it.
  Frames(3);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, KeptHandleStopsTheRoutine) {
  engine::RoutineHandle handle = stepper->StartRoutine(stepper->WaitGame(0.1));
  EXPECT_TRUE(handle.IsRunning());
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  Frames(30);
  EXPECT_EQ(stepper->steps.size(), 1u);
  handle.Stop();  // stale: harmless
}

TEST_F(RoutineTest, RoutineMayStopItselfMidStep) {
  engine::RoutineHandle handle;
  // The handle is filled in only when StartRoutine returns. That is early enough, because StopSelf
  // first waits a frame before it reads the pointer.
  handle = stepper->StartRoutine(stepper->StopSelf(&handle));
  Frames(5);
  EXPECT_EQ(stepper->steps, std::vector<std::string>{"after stopping itself"});
  EXPECT_EQ(engine.scenes().active()->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, CompletionResumesTheFrameAfterItArrives) {
  engine::Completion<int> completion;
  stepper->StartRoutine(stepper->Await(completion));
  Frames(3);
  EXPECT_TRUE(stepper->steps.empty());
  // Completing the original reaches the copy held by the routine, but does not resume it on the
  // spot: the value is logged in the next frame.
  completion.Complete(42);
  EXPECT_TRUE(stepper->steps.empty());
  Frames(1);
  EXPECT_EQ(stepper->steps, std::vector<std::string>{"got 42"});
}

TEST_F(RoutineTest, CompletionAlreadyDoneDoesNotWait) {
  engine::Completion<int> completion;
  completion.Complete(7);
  stepper->StartRoutine(stepper->Await(completion));
  // With the value already there, the co_await goes straight on, so the entry is made within the
  // start call and no frame is needed.
  EXPECT_EQ(stepper->steps, std::vector<std::string>{"got 7"});
}

TEST_F(RoutineTest, RoutinesEndWhenTheOwnerIsDeactivatedOrDestroyed) {
  stepper->StartRoutine(stepper->WaitGame(0.1));
  stepper->object().SetActive(false);
  stepper->object().SetActive(true);
  // 30 frames are well past the 0.1 s wait, so a routine that had merely been held would have
  // logged its second step by now.
  Frames(30);
  EXPECT_EQ(stepper->steps.size(), 1u) << "deactivation ends the routine for good";

  stepper->StartRoutine(stepper->WaitGame(0.1));
  stepper->object().Destroy();
  Frames(1);
  EXPECT_EQ(engine.scenes().active()->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
  stepper->StartRoutine(stepper->WaitGame(0.1));
  stepper->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(stepper->steps.back(), "after game wait");
}

TEST_F(RoutineTest, UnloadingTheSceneEndsRoutinesAndStalesHandles) {
  engine::Completion<int> completion;
  engine::RoutineHandle handle = stepper->StartRoutine(stepper->Await(completion));
  engine.scenes().Register("Other", [](engine::Scene&) {});
  engine.scenes().RequestLoad("Other");
  // No frame is in progress here, so the scene change takes effect within the request and the
  // handle is already stale.
  EXPECT_FALSE(handle.IsRunning());
  handle.Stop();
  completion.Complete(1);  // arrives after its waiter is gone
  Frames(2);
}

TEST_F(RoutineTest, WaitingRoutinesAreNotTouchedPerFrame) {
  for (int i = 0; i < 100; ++i) stepper->StartRoutine(stepper->WaitGame(1000));
  Frames(10);
  EXPECT_EQ(engine.scenes().active()->routines().runningCount(), 100u);
  // One entry per routine, the "first" from its start call: ten frames moved none of them on.
  EXPECT_EQ(stepper->steps.size(), 100u);
}

}  // namespace
