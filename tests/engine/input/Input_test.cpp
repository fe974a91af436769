/*
 * Drives the input system through an injected back end and checks what a game would read from it
 * frame by frame. Tests queue key, stick, mouse and touch events on the back end, and BeginFrame
 * turns them into axis values, button states and touches, so a test reads after a Frame call. The
 * length of the frame matters to eased key axes and to stick looking. The fixture also gathers log
 * lines, through which unknown names are reported.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"

namespace {

using engine::Key;
using Phase = engine::Touch::Phase;

class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(log) {
    log.SetSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    auto backend = std::make_unique<engine::InjectedInput>();
    // The plain pointer is taken before the back end is moved into the input, which owns it from
    // then on.
    injected = backend.get();
    input.SetBackend(std::move(backend));
  }
  void Frame(float seconds = 0.1f) { input.BeginFrame(seconds); }

  // Declared before the input, which is built with it and, being destroyed first, never outlives
  // it.
  engine::Log log;
  std::vector<std::string> logLines;
  engine::Input input;
  engine::InjectedInput* injected;
};

TEST_F(InputTest, KeyboardAxesEaseInAndOutButReadRawAtOnce) {
  injected->PressKey(Key::D);
  Frame();
  // Keys ease at 3 per second: 0.1 s gives 0.3, and the next 0.5 s would add 1.5 but stops at 1.
  // Letting go falls at the same rate, from 1 to 0.7.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  Frame(0.5f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);
  injected->ReleaseKey(Key::D);
  Frame();
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
  Frame(0.5f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, ReversingSnapsThroughZero) {
  injected->PressKey(Key::Up);
  Frame(1);
  injected->ReleaseKey(Key::Up);
  injected->PressKey(Key::S);
  Frame();
  // The axis stood at 1. Easing down from there would give 0.7, but pressing the opposite way
  // starts again from 0 and reaches -0.3 in the same frame.
  EXPECT_NEAR(input.GetAxis("Vertical"), -0.3f, 1e-5);
}

TEST_F(InputTest, AnalogSourcesAreNotEased) {
  struct Case {
    const char* axis;
    engine::Stick stick;
    glm::vec2 tilt;
    float seconds;
    float value;
  };
  // A tilt of 0.595 giving 0.5 fits a dead zone of 0.19 with the rest stretched to the full range:
  // (0.595 - 0.19) / 0.81 = 0.5. The looking case gives 30 for half a second, so 60 a second at
  // full tilt.
  for (const Case& c : {Case{"Vertical", engine::Stick::Left, {0, 0.1f}, 0.1f, 0},       // inside the dead zone
                        Case{"Vertical", engine::Stick::Left, {0, 0.595f}, 0.1f, 0.5f},  // half way past it
                        Case{"Horizontal", engine::Stick::Left, {-1, 0}, 0.1f, -1},
                        Case{"Mouse X", engine::Stick::Right, {1, 0}, 0.5f, 30}}) {  // looking: per second
    // Both sticks are centred first, so that the tilt of the case before cannot leak into this
    // one.
    injected->SetStick(engine::Stick::Left, {0, 0});
    injected->SetStick(engine::Stick::Right, {0, 0});
    injected->SetStick(c.stick, c.tilt);
    Frame(c.seconds);
    EXPECT_NEAR(input.GetAxis(c.axis), c.value, 1e-4) << c.axis << " " << c.tilt.x << "," << c.tilt.y;
  }
  injected->SetStick(engine::Stick::Right, {0, 0});
  // A held axis gives its value as it is, with neither dead zone nor easing.
  injected->HoldAxis("Vertical", 0.5f);
  Frame();
  EXPECT_EQ(input.GetAxis("Vertical"), 0.5f);
}

TEST_F(InputTest, MouseMotionLastsOneFrame) {
  injected->MoveMouse({10, -4});
  injected->MoveMouse({5, 0});
  Frame();
  // The two moves add up to 15 pixels across, read as 1.5, so a pixel counts 0.1.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -0.4f);
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, ButtonsAreHeldAndChangeForOneFrame) {
  injected->Press("Run");
  Frame();
  EXPECT_TRUE(input.GetButton("Run"));
  EXPECT_TRUE(input.GetButtonDown("Run"));
  Frame();
  EXPECT_TRUE(input.GetButton("Run"));
  EXPECT_FALSE(input.GetButtonDown("Run"));
  injected->Release("Run");
  injected->PressKey(Key::Escape);
  Frame();
  EXPECT_TRUE(input.GetButtonUp("Run"));
  EXPECT_TRUE(input.GetButtonDown("Pause"));
  Frame();
  EXPECT_FALSE(input.GetButtonUp("Run"));
}

// Menus are worked with Enter or the pad's bottom face button, and the d-pad moves like the keys.
TEST_F(InputTest, SubmitAndTheDPadReachTheirNames) {
  using engine::PadButton;
  // Runs one frame with the control down and one after letting go. It releases all three sources,
  // whichever was pressed, so that each check starts with none held.
  const auto pressedAndReleased = [&] {
    Frame();
    const bool down = input.GetButtonDown("Submit");
    injected->ReleaseKey(Key::Return);
    injected->ReleaseKey(Key::KeypadEnter);
    injected->ReleasePadButton(PadButton::South);
    Frame();
    return down && input.GetButtonUp("Submit");
  };
  injected->PressKey(Key::Return);
  EXPECT_TRUE(pressedAndReleased());
  injected->PressKey(Key::KeypadEnter);
  EXPECT_TRUE(pressedAndReleased());
  injected->PressPadButton(PadButton::South);
  EXPECT_TRUE(pressedAndReleased());
  injected->PressPadButton(PadButton::DPadDown);
  injected->PressPadButton(PadButton::DPadRight);
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), -1);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // Down is still held from before, so the raw axis is 1 - 1 = 0.
  injected->PressPadButton(PadButton::DPadUp);  // both ways at once cancel out
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  // Keeps the order of the touches, since the expectations below depend on it as well as on the
  // phases.
  const auto phases = [&] {
    std::vector<std::pair<int, Phase>> seen;
    for (const engine::Touch& touch : input.touches()) seen.emplace_back(touch.id, touch.phase);
    return seen;
  };
  injected->TouchDown(1, {10, 10});
  Frame();
  EXPECT_EQ(phases(), (std::vector<std::pair<int, Phase>>{{1, Phase::Began}}));
  injected->TouchMove(1, {14, 7});
  injected->TouchDown(2, {50, 50});
  // Both ends of the tap fall in one frame, so it shows as Began now and its lift is kept for the
  // next frame; otherwise a game would miss the tap.
  injected->TouchUp(2, {51, 50});  // a tap within one frame
  Frame();
  EXPECT_EQ(phases(), (std::vector<std::pair<int, Phase>>{{1, Phase::Moved}, {2, Phase::Began}}));
  // Measured from the position in the last frame: 14 - 10 and 7 - 10.
  EXPECT_EQ(input.touches()[0].delta, glm::vec2(4, -3));
  injected->TouchUp(1, {14, 7});
  Frame();
  // The lift held over from the frame before comes ahead of the one that arrived in this frame.
  EXPECT_EQ(phases(), (std::vector<std::pair<int, Phase>>{{2, Phase::Ended}, {1, Phase::Ended}}));
  Frame();
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(InputTest, AFingerLiftedAndPutDownAgainWithinAFrameIsALiftAndANewTouch) {
  injected->TouchDown(1, {10, 10});
  Frame();
  ASSERT_TRUE(injected->TouchUp(1, {12, 10}));
  ASSERT_TRUE(injected->TouchDown(1, {900, 400}));
  Frame();
  // One finger yields two entries with the same id in this frame, so code that looks touches up by
  // id alone can meet the wrong one.
  ASSERT_EQ(input.touches().size(), 2u);
  const engine::Touch& lifted = input.touches()[0];
  const engine::Touch& fresh = input.touches()[1];
  EXPECT_EQ(lifted.phase, Phase::Ended) << "the lift comes first";
  EXPECT_EQ(lifted.position, glm::vec2(12, 10));
  EXPECT_EQ(lifted.delta, glm::vec2(2, 0));
  EXPECT_EQ(fresh.phase, Phase::Began);
  EXPECT_EQ(fresh.position, glm::vec2(900, 400));
  EXPECT_EQ(fresh.delta, glm::vec2(0)) << "no drag across the screen";
  injected->TouchMove(1, {905, 400});
  Frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, Phase::Moved);
  EXPECT_EQ(input.touches()[0].delta, glm::vec2(5, 0)) << "measured from where the new touch began";
}

TEST_F(InputTest, ATapAndANewTouchOfOneFingerWithinAFrameBeginOnceWhereTheFingerIsNow) {
  injected->TouchDown(3, {10, 10});
  injected->TouchUp(3, {10, 10});
  injected->TouchDown(3, {50, 60});
  Frame();
  // Unlike a lift of a touch already seen, the first tap here was never shown to the game, so it
  // is folded into the new touch and no Ended is owed for it.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, Phase::Began);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(50, 60));
  Frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, Phase::Stationary) << "still down: no late lift";
}

TEST_F(InputTest, UnknownNamesReadIdleAndAreReportedOnce) {
  Frame();
  EXPECT_EQ(input.GetAxis("Jump"), 0);
  EXPECT_EQ(input.GetAxis("Jump"), 0);
  EXPECT_FALSE(input.GetButtonDown("Fire"));
  // The axis was asked for twice but has one line, and the button's report is separate from it.
  EXPECT_EQ(logLines, (std::vector<std::string>{"input: there is no axis named \"Jump\"; it reads as idle",
                                                "input: there is no button named \"Fire\"; it reads as idle"}));
}

// Remembers the cursor it was last told to show.
class CursorBackend : public engine::InjectedInput {
 public:
  void ApplyCursor(bool visible, bool locked) override { applied = {visible, locked}; }
  // Starts as a pair that neither expectation matches, so a back end that is told nothing fails
  // the test.
  std::pair<bool, bool> applied{true, true};
};

TEST_F(InputTest, ABackEndTakesOverTheCursorAsItStands) {
  // Set before the new back end exists, so the value can reach it only by being handed over in
  // SetBackend.
  input.SetCursorVisible(false);
  auto backend = std::make_unique<CursorBackend>();
  CursorBackend& cursor = *backend;
  input.SetBackend(std::move(backend));
  EXPECT_EQ(cursor.applied, std::make_pair(false, false));
  input.SetCursorLocked(true);
  EXPECT_EQ(cursor.applied, std::make_pair(false, true));
}

}  // namespace
