/*
 * Opens the settings page from the loaded menu, works it with injected keys, pad buttons and
 * direct calls on its controls, and compares what the page shows with what the preferences hold.
 * Values travel both ways: a control writes to the store at once, and the page's labels and
 * controls are read back after a frame has run. Choosing a key takes two steps, first activating
 * its row and then pressing the new key, and a refusal or Escape ends the wait. The brightness
 * calibration, a panel of its own in the same menu, is tested here too, along with the text made
 * for single values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPainter.h"
#include "frontend/FrontendFixture.h"
#include "frontend/BrightnessCheck.h"
#include "frontend/MoreSettings.h"
#include "scenes/MoreSettingsPage.h"
#include "progress/Keys.h"
#include "progress/PlayerControls.h"
#include "progress/PlayerSettings.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

constexpr const char* kPage = "MenuCanvas/moreSettingsPanel";
// Ends in the middle of an object's name: the group's name is joined on directly, so "Keys" gives
// "groupKeys".
constexpr const char* kRows = "MenuCanvas/moreSettingsPanel/moreSettingsBox/group";

class MoreSettingsTest : public FrontendFixture {
 protected:
  // Goes through the menu's own button, so the way in is tested as well. A failed assertion leaves
  // this helper only, and the calling test carries on.
  void Open() {
    LoadMenu();
    Frames(1);
    ASSERT_TRUE(Part<engine::Button>("MenuCanvas/settingsPanel/moreSettingsButton").Click());
    Frames(1);
  }
  // The cast is to a reference, so a backend of another kind throws std::bad_cast instead of
  // yielding a null to be used later.
  engine::InjectedInput& injected() { return dynamic_cast<engine::InjectedInput&>(engine.input().backend()); }
  engine::SceneObject& Row(const std::string& group, const std::string& name) {
    return Object(std::string(kRows) + group + "/rows/" + name);
  }
  // A row is named by the preference key of its control, so one string finds both the stored value
  // and the label on the page.
  std::string KeyShown(std::string_view control) {
    return Row("Keys", std::string(control)).Get<engine::Label>()->text;
  }
  std::string Note(std::string_view control) { return Row("Keys", std::string(control) + "Note").Get<engine::Label>()->text; }
  // The key is held for one frame and left released for another, so the next tap, even of the same
  // key, starts as a new press.
  void Tap(engine::Key key) {
    injected().PressKey(key);
    Frames(1);
    injected().ReleaseKey(key);
    Frames(1);
  }
  // Works the "Submit" button by name and not through a key, so it holds whatever keys are bound.
  void Submit() {
    injected().Press("Submit");
    Frames(1);
    injected().Release("Submit");
    Frames(1);
  }
  engine::FocusNavigator& navigator() { return Part<engine::FocusNavigator>("MenuCanvas"); }
};

// Every group's controls are on screen, clear of each other, their captions fitting, from 4:3 to 21:9.
TEST_F(MoreSettingsTest, EachGroupFitsEveryUsualScreen) {
  Open();
  auto& page = Part<MoreSettings>(kPage);
  // Without groups the loop below would pass while checking nothing.
  ASSERT_GE(page.groups.size(), 4u);
  for (const MoreSettings::Group& group : page.groups) {
    page.ShowGroup(group.name);
    Frames(1);
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(2560, 1080),
                                   glm::vec2(3440, 1440), glm::vec2(800, 600)}) {
      SCOPED_TRACE(group.name + " on " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      // The screen's size comes from the canvas, so one loaded scene can be painted at each size
      // in turn without a window.
      RecordingCanvas canvas(screen);
      std::vector<engine::UiTarget> targets;
      engine::UiPainter().Paint(*engine.scenes().active(), canvas, {}, targets);
      // The page's panel takes the pointer: its own controls are the targets after it.
      const auto panel = std::find_if(targets.begin(), targets.end(), [](const engine::UiTarget& target) {
        return target.object->name() == "moreSettingsPanel";
      });
      // Has to stop the test before the next line, which steps one past the panel and would run
      // beyond the end if it weren't found.
      ASSERT_NE(panel, targets.end());
      // The targets before the panel belong to the menu it covers; they lie beneath the page and
      // would count as overlaps.
      const std::vector<engine::UiTarget> own(panel + 1, targets.end());
      // With four groups this asks for at least five targets: four tabs and Back.
      ASSERT_GT(own.size(), page.groups.size()) << "the tabs and Back at least";
      for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_TRUE(own[i].box.min.x >= 0 && own[i].box.min.y >= 0 && own[i].box.max.x <= screen.x &&
                    own[i].box.max.y <= screen.y)
            << own[i].object->name();
        // Starting after i compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < own.size(); ++j) {
          const engine::ScreenBox& a = own[i].box;
          const engine::ScreenBox& b = own[j].box;
          // The comparisons are strict, so boxes that share just an edge pass: one ending at x =
          // 100 and another starting there do not overlap.
          EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
              << own[i].object->name() << " and " << own[j].object->name();
        }
      }
      for (const RecordingCanvas::Call& call : canvas.calls) {
        if (call.kind != RecordingCanvas::Kind::Text) continue;
        // Width is estimated at half the text size for each character, with one pixel to spare:
        // ten characters at size 20 count as 100 and need a box at least 99 wide.
        EXPECT_LE(static_cast<float>(call.text.size()) * call.textSize / 2, call.box.size().x + 1) << call.text;
      }
    }
  }
}

TEST_F(MoreSettingsTest, ASliderOrSwitchStoresAtOnceAndTheControlsFollowTheStore) {
  Open();
  auto& fov = Part<engine::Gauge>(std::string(kRows) + "Looking/rows/FieldOfView");
  // A fraction is set on purpose: 77.4 must be rounded before it is stored, not merely when it is
  // shown.
  fov.SetValue(77.4f);
  EXPECT_EQ(base.prefs.GetFloat(keys::kFieldOfView), 77) << "whole degrees";
  Part<engine::Toggle>(std::string(kRows) + "Looking/rows/InvertLook").SetIsOn(true);
  EXPECT_EQ(base.prefs.GetInt(keys::kInvertLook), 1);
  Frames(1);
  EXPECT_EQ(Part<engine::Label>(std::string(kRows) + "Looking/rows/FieldOfViewValue").text, "77");
  // Empties the store without touching a control; after one frame the slider must be back at its
  // default of 60 and the switch off.
  base.prefs.DeleteAll();  // erase-all, or the console
  Frames(1);
  EXPECT_EQ(fov.value, 60);
  EXPECT_FALSE(Part<engine::Toggle>(std::string(kRows) + "Looking/rows/InvertLook").isOn());
}

TEST_F(MoreSettingsTest, TheComfortSwitchSetsItsRowsAndShowsHowManyAreOn) {
  Open();
  const std::string rows = std::string(kRows) + "Comfort/rows/";
  // Runs a frame before reading, since the label is brought up to date by the page's frame and not
  // by the switch itself.
  const auto shown = [&] {
    Frames(1);
    return Part<engine::Label>(rows + "ComfortValue").text;
  };
  EXPECT_EQ(shown(), "Off");
  Part<engine::Toggle>(rows + "Comfort").SetIsOn(true);
  EXPECT_EQ(shown(), "On");
  // Comfort being on doesn't mean every row is ticked: it turns head bob off and soft flicker on.
  // The count is of rows at their comfort setting, so ticking head bob again leaves 4 of 5.
  EXPECT_FALSE(Part<engine::Toggle>(rows + "HeadBob").isOn());
  EXPECT_TRUE(Part<engine::Toggle>(rows + "SoftFlicker").isOn());
  Part<engine::Toggle>(rows + "HeadBob").SetIsOn(true);
  EXPECT_EQ(shown(), "4 of 5 on");
  EXPECT_FALSE(Part<engine::Toggle>(rows + "Comfort").isOn());
  // In the mixed state the switch already reads off, so it is turned on first to make turning it
  // off a real change. That must then bring back the rows' ordinary state, such as the
  // field-of-view kick being on.
  Part<engine::Toggle>(rows + "Comfort").SetIsOn(true);
  Part<engine::Toggle>(rows + "Comfort").SetIsOn(false);
  EXPECT_EQ(shown(), "Off");
  EXPECT_TRUE(Part<engine::Toggle>(rows + "FovKick").isOn());
}

// With the keyboard only: along the tabs to "Keys", down to the forward key, Enter, then the new key.
TEST_F(MoreSettingsTest, AKeyIsChosenByPressingItAndATakenOneIsRefusedInPlace) {
  Open();
  // The page opens with the focus on its first tab, which is why a single step right is enough to
  // reach "Keys".
  ASSERT_EQ(navigator().focused(), Object(std::string(kPage) + "/moreSettingsBox/tabLooking").Get<engine::Button>());
  Tap(engine::Key::D);  // right: the next control, the "Keys" tab
  Submit();
  EXPECT_EQ(Part<MoreSettings>(kPage).groups[1].rows->activeSelf(), true);
  EXPECT_EQ(KeyShown(keys::kKeyForward), "W");
  navigator().Focus(*Row("Keys", std::string(keys::kKeyForward)).Get<engine::Button>());
  Submit();
  EXPECT_EQ(KeyShown(keys::kKeyForward), "...");
  Tap(engine::Key::S);  // the back key: refused, and it moved no focus
  // The refusal also ends the wait: the label goes back from "..." to W, and the row has to be
  // activated again before another key can be tried.
  EXPECT_EQ(Note(keys::kKeyForward), "Taken by Walk back");
  EXPECT_EQ(KeyShown(keys::kKeyForward), "W");
  EXPECT_EQ(navigator().focused(), Row("Keys", std::string(keys::kKeyForward)).Get<engine::Button>());

  Submit();
  Tap(static_cast<engine::Key>(12));  // I
  EXPECT_EQ(KeyShown(keys::kKeyForward), "I");
  EXPECT_EQ(Note(keys::kKeyForward), "");
  EXPECT_EQ(base.prefs.GetInt(keys::kKeyForward), 12);
  // The choice must reach the live input settings too, on the positive side of the "Vertical"
  // axis, and not just the store.
  EXPECT_EQ(engine::BoundKey(engine.input().settings(), {"Vertical", 1}), static_cast<engine::Key>(12));

  Submit();
  Tap(engine::Key::Escape);
  EXPECT_EQ(KeyShown(keys::kKeyForward), "I") << "Escape keeps the key";
  ASSERT_TRUE(Row("Keys", "resetControlsButton").Get<engine::Button>()->Click());
  Frames(1);
  EXPECT_EQ(KeyShown(keys::kKeyForward), "W");
  EXPECT_EQ(base.prefs.GetInt(keys::kKeyForward), static_cast<int>(engine::Key::W));
}

// Escape or the pad's Start closes the page as "Back" does, but while a key is awaited Escape only
// keeps the key, and the page stays open.
TEST_F(MoreSettingsTest, EscapeClosesThePageUnlessAKeyIsAwaited) {
  Open();
  engine::SceneObject& page = Object(kPage);
  Part<MoreSettings>(kPage).ShowGroup("Keys");
  ASSERT_TRUE(Row("Keys", std::string(keys::kKeyForward)).Get<engine::Button>()->Click());
  Frames(1);
  // The same key is tapped twice: the first tap is used up by the waiting row, and the second
  // finds nothing waiting and closes the page.
  Tap(engine::Key::Escape);
  EXPECT_EQ(KeyShown(keys::kKeyForward), "W");
  EXPECT_TRUE(page.activeSelf()) << "Escape only kept the key";
  Tap(engine::Key::Escape);
  EXPECT_FALSE(page.activeSelf());

  // Opened by the direct call this time, so the pad's Start is tried on a page where no key is
  // awaited.
  OpenMoreSettings(page);
  Frames(1);
  ASSERT_TRUE(page.activeSelf());
  injected().PressPadButton(engine::PadButton::Start);
  Frames(1);
  injected().ReleasePadButton(engine::PadButton::Start);
  EXPECT_FALSE(page.activeSelf());
}

TEST_F(MoreSettingsTest, APadButtonIsChosenByPressingIt) {
  Open();
  Part<MoreSettings>(kPage).ShowGroup("Keys");
  ASSERT_TRUE(Row("Keys", std::string(keys::kPadRun)).Get<engine::Button>()->Click());
  Frames(1);
  // Start would otherwise close the page; while a button is awaited it is taken as the choice, and
  // refused because Pause has it.
  injected().PressPadButton(engine::PadButton::Start);
  Frames(1);
  injected().ReleasePadButton(engine::PadButton::Start);
  // The pad's refusal appears in the note named after the keyboard's run key: the two bindings of
  // one action share a single note.
  EXPECT_EQ(Note(keys::kKeyRun), "Taken by Pause");
  // The refused button ended the wait, so the row is clicked again before the next one is pressed.
  ASSERT_TRUE(Row("Keys", std::string(keys::kPadRun)).Get<engine::Button>()->Click());
  Frames(1);
  injected().PressPadButton(engine::PadButton::RightShoulder);
  Frames(1);
  EXPECT_EQ(Row("Keys", std::string(keys::kPadRun)).Get<engine::Label>()->text, "Right shoulder");
  // The store holds the button's number, while the row shows its readable name.
  EXPECT_EQ(base.prefs.GetInt(keys::kPadRun), static_cast<int>(engine::PadButton::RightShoulder));
}

TEST_F(MoreSettingsTest, TheBrightnessCalibrationOpensOnceFromTheStartAndFromThePictureTab) {
  Open();
  engine::SceneObject& calibration = Object("MenuCanvas/brightnessPanel");
  // Nothing is stored yet, so this first offer opens the panel; the one after Done finds the
  // stored mark and leaves it closed.
  OfferBrightnessCheck(*engine.scenes().active(), base.prefs);
  ASSERT_TRUE(calibration.activeSelf()) << "nothing says it was seen";
  auto& slider = Part<engine::Gauge>("MenuCanvas/brightnessPanel/brightnessSlider");
  EXPECT_EQ(navigator().focused(), &slider) << "the keys and pad move it at once";
  slider.SetValue(1.5f);
  EXPECT_EQ(base.prefs.GetFloat(keys::kBrightness), 1.5f);
  Frames(1);
  const glm::vec4 mark = Part<engine::Label>("MenuCanvas/brightnessPanel/brightnessMark").color;
  // A brightness of 1.5 gives an exponent of about 0.67, which lifts a shade between 0 and 1, so
  // the mark on the panel previews the chosen setting.
  EXPECT_NEAR(mark.r, std::pow(BrightnessCheck::kMarkShade, 1 / 1.5f), 1e-5) << "through the screen pass's curve";
  ASSERT_TRUE(Part<engine::Button>("MenuCanvas/brightnessPanel/brightnessDoneButton").Click());
  EXPECT_FALSE(calibration.activeSelf());
  // Pressing Done is what records the calibration as seen; moving the slider stores the brightness
  // alone.
  EXPECT_EQ(base.prefs.GetInt(keys::kBrightnessChecked), 1);
  OfferBrightnessCheck(*engine.scenes().active(), base.prefs);
  EXPECT_FALSE(calibration.activeSelf()) << "seen once";

  Part<MoreSettings>(kPage).ShowGroup("Picture");
  // The button on the Picture tab opens the panel even though it is marked as seen, so a player
  // can calibrate again.
  ASSERT_TRUE(Row("Picture", "brightnessCheckButton").Get<engine::Button>()->Click());
  EXPECT_TRUE(calibration.activeSelf());
}

// The window offers the calibration to each scene it draws until one is a menu, and then no more.
TEST_F(MoreSettingsTest, TheCalibrationIsOfferedOnlyInAMenu) {
  // A scene with just a player in it stands for a run, with no menu canvas to hold the panel.
  engine::Scene& run = Load([](engine::Scene& scene) { scene.Create("Player"); }, "Main");
  EXPECT_FALSE(OfferBrightnessCheck(run, base.prefs)) << "not a menu: the window goes on looking";
  engine::Scene& menu = LoadMenu();
  EXPECT_TRUE(OfferBrightnessCheck(menu, base.prefs));
  EXPECT_TRUE(Object("MenuCanvas/brightnessPanel").activeSelf());
  // The flag is set and the panel hidden by hand, so the next offer shows that its result tells
  // whether the scene is a menu and not whether the panel was opened.
  base.prefs.SetInt(keys::kBrightnessChecked, 1);
  Object("MenuCanvas/brightnessPanel").SetActive(false);
  EXPECT_TRUE(OfferBrightnessCheck(menu, base.prefs)) << "a menu, though the calibration was seen";
  EXPECT_FALSE(Object("MenuCanvas/brightnessPanel").activeSelf());
}

TEST_F(MoreSettingsTest, ValuesAreShownAsPlayersReadThem) {
  // The lookups are dereferenced straight away, so each of these keys has to exist among the
  // player settings.
  const PlayerSetting& fov = *FindPlayerSetting(keys::kFieldOfView);
  const PlayerSetting& volume = *FindPlayerSetting(keys::kMasterVolume);
  const PlayerSetting& pad = *FindPlayerSetting(keys::kGamepadLookSensitivity);
  const PlayerSetting& invert = *FindPlayerSetting(keys::kInvertLook);
  // The form follows the setting and not the number: degrees lose their fraction, a volume of 0.5
  // becomes a percentage, the pad's 1.254 keeps two decimals, and a switch turns 1 into "On".
  EXPECT_EQ(MoreSettings::Shown(fov, 72.4f), "72");
  EXPECT_EQ(MoreSettings::Shown(volume, 0.5f), "50%");
  EXPECT_EQ(MoreSettings::Shown(pad, 1.254f), "1.25");
  EXPECT_EQ(MoreSettings::Shown(invert, 1), "On");
}

}  // namespace
}  // namespace murk::testing
