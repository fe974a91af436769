/*
 * Checks that input state held in static members, outside any one game, does not pass from one
 * game to the next in a process. The second game is built while the first still exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/InputRouter.h"
#include "controls/TouchLookPad.h"
#include "support/MainRun.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(GameTest, EachGameStartsTheInputRouterAndTheLookPadsAfresh) {
  // On Android the on-screen controls show, so the look pad "Camera" registers.
  murk::testing::MainRun first({}, {"--platform", "android"});
  first.Frames(1);
  // Asking for a pad that isn't registered prints a line, so an unchanged line count shows that it
  // was found.
  const std::size_t before = first.harness.output().size();
  murk::TouchLookPad::GetHorizontalAxis("Camera", first.harness.game().engine().log());
  ASSERT_EQ(first.harness.output().size(), before) << "the first game has its pad";
  murk::InputRouter::touchInputActive = true;
  murk::InputRouter::RegisterVirtualAxis("Left over");

  murk::testing::GameHarness second;
  EXPECT_FALSE(murk::InputRouter::touchInputActive);
  EXPECT_FALSE(murk::InputRouter::AxisExists("Left over"));
  murk::TouchLookPad::GetHorizontalAxis("Camera", second.game().engine().log());
  EXPECT_THAT(second.output(), Contains(HasSubstr("no touch look pad is named \"Camera\"")))
      << "the first game's pad is not this game's";
}

}  // namespace
