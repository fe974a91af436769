/*
 * Checks that keys and pad buttons can be given to other controls, first on plain settings and
 * then through a running input. Bind takes a group of choices and returns nothing on success or
 * the control that stands in the way, in which case the settings stay as they were. The fixture's
 * tests go on to feed events through an injected back end, to see that a new binding takes effect
 * in the frames that follow.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"

namespace {

using engine::ControlWay;
using engine::Key;
using engine::KeyChoice;
using engine::PadButton;
using engine::PadChoice;

// The number is the direction along an axis; buttons have none and use 0.
const ControlWay kForward{"Vertical", 1};
const ControlWay kBack{"Vertical", -1};
const ControlWay kRun{"Run", 0};

TEST(Rebinding, ATakenKeyIsRefusedNamingItsControlAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<KeyChoice> choices;
    std::optional<ControlWay> clash;
  };
  // Choices are judged as a group, against the settings as they would be afterwards. Forward may
  // take S because the same group moves back elsewhere, whereas giving one key to both is refused,
  // naming the later of the two. A control may also choose a key it already holds as its second
  // one.
  const Case cases[] = {
      {"a free key", {{kRun, static_cast<Key>(44)}}, std::nullopt},
      {"another control's chosen key", {{kRun, Key::W}}, kForward},
      {"another control's fixed second key", {{kRun, Key::Up}}, kForward},
      {"a menu key", {{kRun, Key::Return}}, ControlWay{"Submit", 0}},
      {"the control's own second key", {{kForward, Key::Up}}, std::nullopt},
      {"a key passed on by the control that had it", {{kForward, Key::S}, {kBack, static_cast<Key>(44)}}, std::nullopt},
      {"two choices clashing", {{kForward, static_cast<Key>(44)}, {kBack, static_cast<Key>(44)}}, kBack},
      {"a control the settings lack", {{ControlWay{"Jump", 0}, static_cast<Key>(44)}}, ControlWay{"Jump", 0}},
      {"an axis without a way", {{ControlWay{"Vertical", 0}, static_cast<Key>(44)}}, ControlWay{"Vertical", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh defaults for each case, so that a binding made by one cannot cause a clash in the
    // next.
    engine::InputSettings settings = engine::DefaultInputSettings();
    const std::optional<ControlWay> clash = engine::Bind(settings, c.choices);
    EXPECT_EQ(clash, c.clash);
    for (const KeyChoice& choice : c.choices) {
      const std::optional<Key> bound = engine::BoundKey(settings, choice.control);
      const std::optional<Key> before = engine::BoundKey(engine::DefaultInputSettings(), choice.control);
      // After a clash each choice has to read as in the defaults, even one that was fine by
      // itself. A control the settings lack reads as nothing both times.
      EXPECT_EQ(bound, c.clash ? before : std::optional(choice.key));
    }
  }
}

TEST(Rebinding, PadButtonsAreChosenTheSameWay) {
  engine::InputSettings settings = engine::DefaultInputSettings();
  const PadChoice taken{kRun, PadButton::Start};
  // The span views the single choice in place, without copying, so the choice has to outlive the
  // call.
  EXPECT_EQ(engine::Bind(settings, std::span(&taken, 1)), (ControlWay{"Pause", 0}));
  const PadChoice free{kRun, PadButton::RightShoulder};
  EXPECT_EQ(engine::Bind(settings, std::span(&free, 1)), std::nullopt);
  EXPECT_EQ(engine::BoundPadButton(settings, kRun), PadButton::RightShoulder);
}

class BoundInputTest : public ::testing::Test {
 protected:
  BoundInputTest() {
    auto backend = std::make_unique<engine::InjectedInput>();
    // Kept before the move; the input owns the back end, and the tests only send events through
    // this pointer.
    injected = backend.get();
    input.SetBackend(std::move(backend));
  }
  void Frame() { input.BeginFrame(0.1f); }

  engine::Input input;
  engine::InjectedInput* injected;
};

TEST_F(BoundInputTest, ANewKeyWorksAtOnceAndTheOldOneNoLonger) {
  const KeyChoice forward{kForward, static_cast<Key>(12)};  // I
  ASSERT_EQ(input.Bind(std::span(&forward, 1)), std::nullopt);
  injected->PressKey(Key::W);
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0);
  injected->ReleaseKey(Key::W);
  injected->PressKey(static_cast<Key>(12));
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1);
  // The new key is released first, or it alone would keep the axis at 1 and the arrow would prove
  // nothing.
  injected->ReleaseKey(static_cast<Key>(12));
  injected->PressKey(Key::Up);
  Frame();
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1) << "the arrow beside it stays";
}

// The key that chose itself is still down as the page binds it: it must not press, nor let go of,
// the control it now works (a pause chosen on the pause panel would pause again).
TEST_F(BoundInputTest, AKeyHeldAsItIsBoundNeitherPressesNorLetsGo) {
  injected->PressKey(static_cast<Key>(19));  // P
  Frame();
  EXPECT_EQ(input.KeyPressed(), static_cast<Key>(19));
  const KeyChoice pause{{"Pause", 0}, static_cast<Key>(19)};
  ASSERT_EQ(input.Bind(std::span(&pause, 1)), std::nullopt);
  // Read without a new frame: the button counts as held as soon as it is bound, yet not as having
  // gone down.
  EXPECT_TRUE(input.GetButton("Pause"));
  EXPECT_FALSE(input.GetButtonDown("Pause"));
  Frame();
  EXPECT_FALSE(input.GetButtonDown("Pause"));
  EXPECT_EQ(input.KeyPressed(), std::nullopt) << "held, not pressed again";
  injected->ReleaseKey(static_cast<Key>(19));
  Frame();
  // Only the state at the moment of binding is passed over; a real release afterwards is reported
  // as usual.
  EXPECT_TRUE(input.GetButtonUp("Pause"));
}

TEST_F(BoundInputTest, TheGamepadLookFactorScalesTheStickButNotTheMouse) {
  input.SetAnalogFactor(engine::Analog::RightStickX, 2);
  injected->SetStick(engine::Stick::Right, {1, 0});
  Frame();
  // Full tilt for a 0.1 s frame, doubled by the factor. The mouse check below has no factor of 2,
  // although it reads the same axis.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 2 * engine::kStickLookPerSecond * 0.1f, 1e-4);
  injected->SetStick(engine::Stick::Right, {0, 0});
  injected->MoveMouse({10, 0});
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 10 * engine::kMouseAxisPerPixel);
  injected->PressPadButton(PadButton::North);
  Frame();
  EXPECT_EQ(input.PadButtonPressed(), PadButton::North);
}

TEST(KeyNames, KeysAndPadButtonsHaveTheNamesPlayersKnow) {
  EXPECT_EQ(engine::UsKeyName(Key::W), "W");
  EXPECT_EQ(engine::UsKeyName(Key::LeftShift), "Left Shift");
  EXPECT_EQ(engine::UsKeyName(static_cast<Key>(30)), "1");
  EXPECT_EQ(engine::UsKeyName(static_cast<Key>(39)), "0");
  // A code without a name of its own falls back to its number.
  EXPECT_EQ(engine::UsKeyName(static_cast<Key>(300)), "Key 300");
  EXPECT_EQ(engine::PadButtonName(PadButton::LeftShoulder), "Left shoulder");
  EXPECT_EQ(engine::InjectedInput().KeyName(Key::Escape), "Escape");
}

}  // namespace
