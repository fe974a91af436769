#include "engine/window/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = engine::FramePacer::Clock;

// With no frame rate typed, the menu sets the display's: frames follow the display, and where the
// swap does not wait for it they still come no faster than that rate, in the menu and in runs alike.
TEST(FramePacerTest, AtTheDisplaysRateTheSwapWaitsAndThePeriodIsAFloor) {
  const engine::FramePlan plan = engine::PlanFrames(60, 60);
  EXPECT_TRUE(plan.vsync);
  EXPECT_EQ(plan.period, std::chrono::nanoseconds(16'666'666));
  engine::FramePacer pacer;
  pacer.SetPlan(plan);
  const Clock::time_point start = Clock::now();
  Clock::time_point frame = pacer.NextFrame(start);
  for (int i = 0; i < 10; ++i) {  // a swap that returns at once: the pacer holds each frame to the period
    const Clock::time_point next = pacer.NextFrame(frame + 1ms);
    EXPECT_EQ(next - frame, plan.period);
    frame = next;
  }
  // A swap that waited a little longer than the period for the display: no wait of our own on top.
  const Clock::time_point afterTheSwap = frame + 16'700us;
  EXPECT_EQ(pacer.NextFrame(afterTheSwap), afterTheSwap);
}

TEST(FramePacerTest, OtherTargetsAreKeptByWaitingAndNoneIsLeftToTheDisplay) {
  struct Case {
    int target;
    bool vsync;
    std::chrono::nanoseconds period;
  };
  for (const Case& c : {Case{30, false, 33'333'333ns}, Case{144, false, 6'944'444ns}, Case{-1, true, 0ns},
                        Case{0, true, 0ns}}) {
    const engine::FramePlan plan = engine::PlanFrames(c.target, 60);
    EXPECT_EQ(plan.vsync, c.vsync) << c.target;
    EXPECT_EQ(plan.period, c.period) << c.target;
  }
  engine::FramePacer pacer;
  pacer.SetPlan(engine::PlanFrames(30, 60));
  const Clock::time_point start = Clock::now();
  const Clock::time_point first = pacer.NextFrame(start);
  EXPECT_EQ(pacer.NextFrame(first + 5ms) - first, 33'333'333ns) << "the beat, not the time the frame took";
}

}  // namespace
