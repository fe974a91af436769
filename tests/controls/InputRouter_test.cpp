/*
 * Checks that reads through the static router come from the hardware input, whatever its touch
 * flag or registered virtual axes say, and that writes meant for touch controls are refused with a
 * logged error. The router is shared state, so the fixture connects it to this test's engine and
 * clears the flag afterwards. The last test uses the touch input directly, where reads and writes
 * do meet.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "controls/HardwareInput.h"
#include "controls/InputRouter.h"
#include "controls/TouchInput.h"
#include "engine/input/InjectedInput.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

class InputRouterTest : public EngineFixture {
 protected:
  InputRouterTest() { InputRouter::Connect(engine.input()); }
  // The flag is static and would otherwise carry over into the next test.
  ~InputRouterTest() override { InputRouter::touchInputActive = false; }
  engine::InjectedInput& input() { return static_cast<engine::InjectedInput&>(engine.input().backend()); }
};

TEST_F(InputRouterTest, HardwareAnswersEveryReadWhateverTheTouchFlagSays) {
  InputRouter::touchInputActive = true;  // as a web run with touch controls sets it
  input().PressKey(engine::Key::D);
  input().Press("Run");
  engine.Step(0.1);
  // After 0.1 s the eased axis has climbed only to 0.3, a rate of 3 a second, while the raw read
  // jumps to 1 at once.
  EXPECT_NEAR(InputRouter::GetAxis("Horizontal"), 0.3f, 1e-5) << "eased";
  EXPECT_EQ(InputRouter::GetAxis("Horizontal", true), 1) << "raw";
  EXPECT_TRUE(InputRouter::GetButton("Run"));
}

TEST_F(InputRouterTest, VirtualWritesAreRefused) {
  const std::vector<std::function<void()>> writes = {
      [] { InputRouter::SetButtonDown("Run"); },       [] { InputRouter::SetButtonUp("Run"); },
      [] { InputRouter::SetAxisPositive("Vertical"); }, [] { InputRouter::SetAxisNegative("Vertical"); },
      [] { InputRouter::SetAxisZero("Vertical"); },     [] { InputRouter::SetAxis("Vertical", 1); },
      [] { InputRouter::SetVirtualMousePositionX(1); },
  };
  for (const auto& write : writes) write();
  // One line for each write, so none is refused silently or reported twice.
  ASSERT_EQ(logLines.size(), writes.size());
  for (const std::string& line : logLines)
    EXPECT_EQ(line, "error: controls: This is not possible to be called for standalone input. Please check your "
                    "platform and code where this is called");
  engine.Step(0.1);
  EXPECT_FALSE(InputRouter::GetButton("Run"));
  EXPECT_EQ(InputRouter::GetAxis("Vertical"), 0);
}

TEST_F(InputRouterTest, RegisteredVirtualAxesAreKeptButNeverRead) {
  InputRouter::RegisterVirtualAxis("Vertical");
  ASSERT_TRUE(InputRouter::AxisExists("Vertical"));
  // Writing through the reference skips the refused setters, and even so the value does not reach
  // GetAxis.
  InputRouter::VirtualAxisReference("Vertical")->value = 1;
  engine.Step(0.1);
  EXPECT_EQ(InputRouter::GetAxis("Vertical"), 0);
  InputRouter::RegisterVirtualAxis("Vertical");
  // Comparing the whole log also shows that the first registration reported nothing.
  EXPECT_EQ(logLines, std::vector<std::string>{"error: controls: there is already a virtual axis named \"Vertical\""});
  InputRouter::UnRegisterVirtualAxis("Vertical");
  // One removal is enough even after two registrations, since the second was not counted.
  EXPECT_FALSE(InputRouter::AxisExists("Vertical"));
}

TEST(TouchInput, UnknownNamesAreAddedIdleAndWritesStick) {
  TouchInput touch;
  // The read itself creates the axis at 0, which is why AxisExists is true on the next line.
  EXPECT_EQ(touch.GetAxis("Jump", false), 0);
  EXPECT_TRUE(touch.AxisExists("Jump"));
  EXPECT_FALSE(touch.GetButton("Fire"));
  touch.SetAxisNegative("Jump");
  EXPECT_EQ(touch.GetAxis("Jump", true), -1);
  touch.SetButtonDown("Fire");
  EXPECT_TRUE(touch.GetButton("Fire"));
  touch.SetButtonUp("Fire");
  EXPECT_FALSE(touch.GetButton("Fire"));
}

}  // namespace
}  // namespace murk::testing
