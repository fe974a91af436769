/*
 * Loads the menu scene for each test, works its controls through the scene's own parts or the
 * focus navigator, and checks the result in the stored preferences, the application's target frame
 * rate and the labels on screen. Several tests write preferences first and load the menu
 * afterwards, because what is stored at load decides what the menu shows and applies. Changes made
 * later come from the controls, and frames are run where a check depends on the scene having
 * caught up.
 */
#include "frontend/Menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "frontend/FrontendFixture.h"
#include "progress/Keys.h"

namespace murk::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Parts are looked up by scene path on each call, so a test has to load the menu before it uses
// any of these helpers.
class MenuTest : public FrontendFixture {
 protected:
  // The default argument gives the fixture the parameterless constructor that TEST_F needs, while
  // a derived fixture can still pass another platform.
  explicit MenuTest(PlatformKind platform = PlatformKind::Desktop) : FrontendFixture(platform) {}

  Menu& menu() { return Part<Menu>("Menu"); }
  engine::FocusNavigator& navigator() { return Part<engine::FocusNavigator>("MenuCanvas"); }
  // Moves the focus to the control on `path`, as the arrow keys would.
  void FocusOn(const std::string& path) {
    // Controls are compared by the address of their object, so two that share a name in different
    // panels aren't confused.
    const engine::SceneObject& target = Object(path);
    // Runs one pass more than there are controls, since the first check may find nothing focused:
    // with three controls there are four checks, enough to see each of them after an empty start.
    // The count also ends the walk when the target is hidden or covered.
    for (std::size_t step = 0; step <= navigator().Focusable().size(); ++step) {
      if (navigator().focused() && &navigator().focused()->object() == &target) return;
      navigator().Move(1);
    }
    // A fatal failure returns from this helper alone; the test that called it goes on with the
    // wrong focus.
    FAIL() << path << " never takes the focus";
  }
  // Runs the menu's set-up again on the scene already loaded, so the toggles keep the state they
  // had before, which a fresh load would not show.
  void Reenable() {
    menu().SetEnabled(false);
    menu().SetEnabled(true);
  }
};

// The platform goes in through the constructor, so it is settled before a test body can load the
// menu.
class AndroidMenuTest : public MenuTest {
 protected:
  AndroidMenuTest() : MenuTest(PlatformKind::Android) {}
};

// Re-applying the settings after an erase gives the first-run defaults: the toggles' notifications
// raised by the set-up must not flip them back and store the old state.
TEST_F(AndroidMenuTest, ReenablingAfterAnEraseAppliesTheFirstRunDefaults) {
  LoadMenu();
  // Both toggles are put opposite to the first-run defaults expected below (effects off, music
  // on), so each has to change for the test to pass.
  Part<engine::Toggle>("MenuCanvas/settingsPanel/effects").SetIsOn(true);
  Part<engine::Toggle>("MenuCanvas/settingsPanel/music").SetIsOn(false);
  // The key records that effects are disabled, so effects being on is stored as 0.
  ASSERT_EQ(base.prefs.GetInt(keys::kEffectsDisabled), 0);
  // The erase has to come before the re-enabling, which must find an empty store to fall back on
  // the defaults.
  menu().ClearData();
  Reenable();
  Frames(1);
  EXPECT_FALSE(menu().effectsOn);
  EXPECT_FALSE(Part<engine::Toggle>("MenuCanvas/settingsPanel/effects").isOn());
  EXPECT_FALSE(Object("Menu/effectObject").activeSelf());
  EXPECT_EQ(base.prefs.GetInt(keys::kEffectsDisabled), 1);
  EXPECT_TRUE(menu().musicOn);
  EXPECT_TRUE(Part<engine::Toggle>("MenuCanvas/settingsPanel/music").isOn());
  // Asks for the key and not its value: a 0 written back by the toggle would also mean music on,
  // but would show that the set-up had stored something.
  EXPECT_FALSE(base.prefs.HasKey(keys::kMusicDisabled));
  EXPECT_TRUE(menu().done);
}

TEST_F(MenuTest, TheStoredFrameRateIsAppliedUnlessNoMenuCouldHaveStoredIt) {
  struct Case {
    bool stored;
    int fps;
    int refresh;
    int target;
  };
  // 10 is accepted, and 500 is not cut to the 60 Hz display. With nothing stored the display's
  // rate is used, even when it is reported as 0. A stored 0 or -3 is passed over in the same way,
  // so -3 at 75 Hz gives 75.
  for (const Case& c : {Case{true, 10, 60, 10}, Case{true, 500, 60, 500}, Case{false, 0, 144, 144},
                        Case{false, 0, 0, 0}, Case{true, 0, 60, 60}, Case{true, -3, 75, 75}}) {
    // The store outlives each LoadMenu, so without this a case with nothing stored would inherit
    // the rate of the case before it.
    base.prefs.DeleteAll();
    if (c.stored) base.prefs.SetInt(keys::kFps, c.fps);
    app.SetDisplayRefreshRate(c.refresh);
    LoadMenu();
    EXPECT_EQ(app.targetFrameRate(), c.target) << c.fps << " stored at " << c.refresh << " Hz";
    // The caption names the display's rate and not the one applied: 500 stored at 60 Hz still
    // reads "FPS (Default:60)".
    EXPECT_EQ(Part<engine::Label>("MenuCanvas/settingsPanel/defaultFPSText").text,
              "FPS (Default:" + std::to_string(c.refresh) + ")");
  }
  EXPECT_THAT(logLines, Contains(HasSubstr("the stored frame rate -3 is below 10")));
}

TEST_F(MenuTest, ANumberTheFieldCannotTakeChangesNothing) {
  LoadMenu();
  auto& field = Part<engine::TextField>("MenuCanvas/settingsPanel/customFPS");
  auto& hint = Part<engine::Label>("MenuCanvas/settingsPanel/customFPS/FPSPlaceholder");
  const int before = app.targetFrameRate();
  // "12.5", "1e3" and "12 fps" all start with a valid integer, so a parser that stops at the first
  // odd character would wrongly accept 12, 1 and 12. The two long numbers lie one beyond each end
  // of a 32-bit int.
  for (const char* typed : {"ten", "12.5", "2147483648", "-2147483649", "1e3", "12 fps"}) {
    field.Submit(typed);
    EXPECT_EQ(field.text, typed);
    EXPECT_EQ(hint.text, "Custom FPS") << typed;
    EXPECT_EQ(app.targetFrameRate(), before) << typed;
    // A refused entry leaves no key at all, so the next load would still take the display's rate.
    EXPECT_FALSE(base.prefs.HasKey(keys::kFps)) << typed;
  }
  // Spaces around the number are allowed, and the largest 32-bit int is stored whole.
  field.Submit(" 2147483647 ");
  EXPECT_EQ(base.prefs.GetInt(keys::kFps), 2147483647);
}

// Every control can be reached and worked without a pointer, and the focus frame follows.
TEST_F(MenuTest, TheFocusWorksEachKindOfControl) {
  LoadMenu();
  Frames(1);
  FocusOn("MenuCanvas/settingsPanel/effects");
  Frames(1);
  EXPECT_TRUE(Object("MenuCanvas/settingsPanel/effects/focusRim").activeSelf());
  navigator().Press();
  EXPECT_EQ(base.prefs.GetInt(keys::kEffectsDisabled), 1);
  EXPECT_FALSE(menu().effectsOn);

  FocusOn("MenuCanvas/settingsPanel/sensitivity");
  navigator().Adjust(1);
  EXPECT_FLOAT_EQ(base.prefs.GetFloat(keys::kMouseSensitivity), 0.4f);  // a tenth of the range

  FocusOn("MenuCanvas/settingsPanel/customFPS");
  // The text is put in directly and not through Submit, so the 30 found in the store has to come
  // from the press.
  Part<engine::TextField>("MenuCanvas/settingsPanel/customFPS").text = "30";
  navigator().Press();
  EXPECT_EQ(base.prefs.GetInt(keys::kFps), 30);
  Frames(1);
  EXPECT_FALSE(Object("MenuCanvas/settingsPanel/effects/focusRim").activeSelf());

  // The touch switch is hidden on a desktop, and the statistics panel's control is there only
  // while the panel is shown.
  const auto reachable = [&](const std::string& path) {
    // The list is asked for afresh on each call, so the answer follows whichever panel is open at
    // that moment.
    for (const engine::Part* control : navigator().Focusable())
      if (&control->object() == &Object(path)) return true;
    return false;
  };
  EXPECT_FALSE(reachable("MenuCanvas/settingsPanel/touchInputToggle"));
  EXPECT_FALSE(reachable("MenuCanvas/statisticsPanel/statisticsBox/closeStatisticsButton"));
  FocusOn("MenuCanvas/settingsPanel/statisticsButton");
  navigator().Press();
  ASSERT_EQ(navigator().Focusable().size(), 4u)
      << "the open panel's controls (three that watch a replay, and close), none of the covered menu";
  FocusOn("MenuCanvas/statisticsPanel/statisticsBox/closeStatisticsButton");
  navigator().Press();
  EXPECT_FALSE(Object("MenuCanvas/statisticsPanel").activeSelf());
}

// One press never erases: the question opens on keeping the data, so Enter pressed twice keeps it.
TEST_F(MenuTest, ErasingAsksFirstAndTheQuestionStartsOnKeepingTheData) {
  base.prefs.SetInt(keys::kBestScore, 700);
  LoadMenu();
  Frames(1);
  FocusOn("MenuCanvas/settingsPanel/eraseButton");
  navigator().Press();
  EXPECT_EQ(base.prefs.GetInt(keys::kBestScore), 700) << "one press only asks";
  EXPECT_TRUE(Object("MenuCanvas/eraseConfirmPanel").activeSelf());
  ASSERT_EQ(navigator().Focusable().size(), 2u) << "the question's two controls, none of the covered menu";
  // The next line dereferences the focused control, so a missing focus has to stop the test here.
  ASSERT_NE(navigator().focused(), nullptr);
  EXPECT_EQ(navigator().focused()->object().name(), "eraseCancelButton");
  navigator().Press();
  EXPECT_EQ(base.prefs.GetInt(keys::kBestScore), 700);
  EXPECT_FALSE(Object("MenuCanvas/eraseConfirmPanel").activeSelf());

  FocusOn("MenuCanvas/settingsPanel/eraseButton");
  navigator().Press();
  // The question has two controls and opens on cancel, so one move reaches the one that confirms.
  navigator().Move(1);
  navigator().Press();
  EXPECT_FALSE(base.prefs.HasKey(keys::kBestScore)) << "confirmed, everything goes at once";
  EXPECT_FALSE(Object("MenuCanvas/eraseConfirmPanel").activeSelf());
}

TEST_F(MenuTest, TheStatisticsAreBuiltOnceAVisitAndOnlyAFlagOfOneSaysYes) {
  // 2 is set but isn't 1, so it has to read as "No", while the flag of 1 reads as "Yes".
  base.prefs.SetInt("CheckingView", 2);
  base.prefs.SetInt("NOOB", 1);
  base.prefs.SetInt(keys::kBestScore, -40);
  LoadMenu();
  engine::SceneObject& panel = Object("MenuCanvas/statisticsPanel");
  panel.SetActive(true);
  Frames(1);
  // Kept as a copy, since the label's own text is what the later comparison checks.
  const std::string first = Part<engine::Label>("MenuCanvas/statisticsPanel/statisticsBox/stats").text;
  EXPECT_THAT(first, HasSubstr("Highscore: -40\n"));
  EXPECT_THAT(first, HasSubstr("Murkhalls Enthusiast: No\nMurkhalls Resident: Yes"));
  // The score changes behind the built text; hiding and showing the panel must still give -40, and
  // only the next load of the menu picks up 900.
  base.prefs.SetInt(keys::kBestScore, 900);
  panel.SetActive(false);
  panel.SetActive(true);
  Frames(1);
  EXPECT_EQ(Part<engine::Label>("MenuCanvas/statisticsPanel/statisticsBox/stats").text, first);
  LoadMenu();
  Object("MenuCanvas/statisticsPanel").SetActive(true);
  Frames(1);
  EXPECT_THAT(Part<engine::Label>("MenuCanvas/statisticsPanel/statisticsBox/stats").text,
              HasSubstr("Highscore: 900\n"));
}

}  // namespace
}  // namespace murk::testing
