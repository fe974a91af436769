#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiPainter.h"
#include "frontend/FrontendFixture.h"
#include "frontend/MenuTabs.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

class MenuLayoutTest : public FrontendFixture {
 protected:
  // The platform is passed on so that the web fixture below can run the same checks on the menu as
  // built for a page.
  explicit MenuLayoutTest(PlatformKind platform = PlatformKind::Desktop) : FrontendFixture(platform) {}

  // With every link given, so that the link controls are live too.
  void LoadFullMenu() {
    LoadMenu({{"website", "https://example.com/a"},
              {"moregames", "https://example.com/b"},
              {"privacy", "https://example.com/c"}});
    // The end of a frame removes what the set-up destroyed, so those controls are not among the
    // painted targets.
    Frames(1);
  }

  std::vector<engine::UiTarget> Paint(RecordingCanvas& canvas) {
    std::vector<engine::UiTarget> targets;
    engine::UiPainter().Paint(*engine.scenes().active(), canvas, {}, targets);
    return targets;
  }

  static bool Inside(const engine::ScreenBox& inner, const engine::ScreenBox& outer, float slack = 0) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
  }
  // Less a hundredth of a pixel on each side: rows that only touch do not overlap.
  static engine::ScreenBox Shrunk(const engine::ScreenBox& box) { return {box.min + 0.01f, box.max - 0.01f}; }
  static bool Overlap(const engine::ScreenBox& a, const engine::ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }

  // On every usual screen shape each control is on screen, clear of the others, and its caption fits.
  void ExpectTidy() {
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(1024, 768),
                                   glm::vec2(2560, 1080), glm::vec2(800, 480)}) {
      RecordingCanvas canvas(screen);
      const std::vector<engine::UiTarget> targets = Paint(canvas);
      // Without a minimum, an empty or half-built menu would pass, as the loops below would have
      // little or nothing to check.
      ASSERT_GE(targets.size(), 22u);
      const engine::ScreenBox whole{{0, 0}, screen};
      for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string& name = targets[i].object->name();
        EXPECT_TRUE(Inside(targets[i].box, whole)) << name << " off a " << screen.x << "x" << screen.y << " screen";
        // Starting at i + 1 compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < targets.size(); ++j)
          EXPECT_FALSE(Overlap(targets[i].box, targets[j].box)) << name << " and " << targets[j].object->name();
      }
      for (const RecordingCanvas::Call& call : canvas.calls) {
        // Text with line breaks is skipped because the estimate below treats all its characters as
        // one line.
        if (call.kind != RecordingCanvas::Kind::Text || call.text.find('\n') != std::string::npos) continue;
        // Counts a character as half the text size wide: 20 characters at size 30 need 300. The
        // extra 1 in the check allows for rounding.
        const float width = static_cast<float>(call.text.size()) * call.textSize / 2;
        EXPECT_LE(width, call.box.size().x + 1) << '"' << call.text << "\" is wider than its place";
      }
    }
  }
};

class WebMenuLayoutTest : public MenuLayoutTest {
 protected:
  WebMenuLayoutTest() : MenuLayoutTest(PlatformKind::Web) {}
};

// The nearest of the object's parents that draws a panel round it, if any.
const engine::SceneObject* PanelAround(const engine::SceneObject& object) {
  for (const engine::SceneObject* up = object.parent(); up; up = up->parent())
    if (up->Get<engine::Panel>() && up->Get<engine::UiRect>()) return up;
  return nullptr;
}

// From 4:3 to 32:9 and down to 800 x 450, each control of the menu, of each of its dialogs and of
// the "More settings" page stays on the screen and inside the panel it is drawn in.
TEST_F(MenuLayoutTest, NoControlLeavesItsPanelOrTheScreenOnAnyWideWindow) {
  LoadFullMenu();
  const char* shownInTurn[] = {nullptr, "MenuCanvas/statisticsPanel", "MenuCanvas/newsPanel",
                               "MenuCanvas/eraseConfirmPanel", "MenuCanvas/moreSettingsPanel"};
  for (const char* dialog : shownInTurn) {
    if (dialog) Object(dialog).SetActive(true);
    Frames(1);
    for (const glm::vec2 screen : {glm::vec2(800, 450), glm::vec2(800, 600), glm::vec2(1280, 400),
                                   glm::vec2(1920, 1080), glm::vec2(3840, 1080)}) {
      SCOPED_TRACE(std::string(dialog ? dialog : "the menu") + " at " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)));
      RecordingCanvas canvas(screen);
      const std::vector<engine::UiTarget> targets = Paint(canvas);
      ASSERT_GE(targets.size(), 3u);
      for (const engine::UiTarget& target : targets) {
        EXPECT_TRUE(Inside(target.box, {{0, 0}, screen}, 0.01f)) << target.object->name() << " leaves the screen";
        if (const engine::SceneObject* panel = PanelAround(*target.object)) {
          EXPECT_TRUE(Inside(target.box, engine::ScreenBoxOf(*panel, screen), 0.01f))
              << target.object->name() << " leaves " << panel->name();
        }
      }
    }
    if (dialog) Object(dialog).SetActive(false);
  }
}

// Held upright, a phone 390 points wide at 3 pixels a point shows the menu a column at a time:
// every control a thumb's target of 44 points or more (a slider: along its length), every text 12
// points or more, all of it on screen and clear of each other.
TEST_F(MenuLayoutTest, OnAnUprightPhoneTheMenuShowsAColumnAtATimeForThumbs) {
  LoadFullMenu();
  constexpr float kDensity = 3;
  const glm::vec2 screen(390 * kDensity, 844 * kDensity);
  auto& tabs = Part<MenuTabs>("MenuCanvas/menuTabs");
  for (const char* page : {"playPanel", "accountPanel", "settingsPanel"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(Part<engine::Button>(std::string("MenuCanvas/menuTabs/") +
                                     (std::string(page) == "playPanel"      ? "playTab"
                                      : std::string(page) == "accountPanel" ? "accountTab"
                                                                             : "settingsTab"))
                    .Click());
    Frames(1);
    RecordingCanvas canvas(screen);
    const std::vector<engine::UiTarget> targets = Paint(canvas);
    int onThePage = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const engine::UiTarget& target = targets[i];
      const std::string& name = target.object->name();
      EXPECT_TRUE(Inside(target.box, {{0, 0}, screen}, 0.01f)) << name;
      const glm::vec2 points = target.box.size() / kDensity;
      if (target.object->Get<engine::Gauge>()) {
        EXPECT_GE(points.x, 200) << name;
      } else {
        EXPECT_GE(std::min(points.x, points.y), 44) << name;
      }
      for (std::size_t j = i + 1; j < targets.size(); ++j)
        EXPECT_FALSE(Overlap(Shrunk(target.box), targets[j].box)) << name << " and " << targets[j].object->name();
      for (const engine::SceneObject* up = target.object.get(); up; up = up->parent()) onThePage += up->name() == page;
    }
    EXPECT_GE(onThePage, 4) << "the chosen column's controls";
    for (const RecordingCanvas::Call& call : canvas.calls) {
      if (call.kind != RecordingCanvas::Kind::Text) continue;
      EXPECT_GE(call.textSize / kDensity, 12) << '"' << call.text << '"';
    }
  }
  EXPECT_EQ(tabs.shown(), 2u);
  RecordingCanvas wide({1920, 1080});
  Paint(wide);
  EXPECT_EQ(wide.FindText("Account") != nullptr, true) << "a wide screen's column heading";
  EXPECT_EQ(wide.FindText("Play"), nullptr) << "a wide screen has no tabs";
}

// Upright, the "More settings" page fills the phone and each of its tabs keeps its controls on the
// screen, apart and readable.
TEST_F(MenuLayoutTest, OnAnUprightPhoneEachTabOfMoreSettingsFits) {
  LoadFullMenu();
  constexpr float kDensity = 3;
  const glm::vec2 screen(390 * kDensity, 844 * kDensity);
  Object("MenuCanvas/moreSettingsPanel").SetActive(true);
  for (const char* tab : {"Looking", "Keys", "Sound", "Picture", "Comfort"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(Part<engine::Button>(std::string("MenuCanvas/moreSettingsPanel/moreSettingsBox/tab") + tab).Click());
    Frames(1);
    RecordingCanvas canvas(screen);
    const std::vector<engine::UiTarget> targets = Paint(canvas);
    // The page's own, after the panel that takes the pointer from the menu under it.
    std::size_t first = 0;
    while (first < targets.size() && targets[first].object->name() != "moreSettingsPanel") ++first;
    ASSERT_GE(targets.size(), first + 9) << "the page, its tabs, a row and its back control";
    for (std::size_t i = first + 1; i < targets.size(); ++i) {
      EXPECT_TRUE(Inside(targets[i].box, {{0, 0}, screen}, 0.01f)) << targets[i].object->name();
      for (std::size_t j = i + 1; j < targets.size(); ++j)
        EXPECT_FALSE(Overlap(Shrunk(targets[i].box), targets[j].box))
            << targets[i].object->name() << " and " << targets[j].object->name();
    }
    for (const RecordingCanvas::Call& call : canvas.calls) {
      if (call.kind != RecordingCanvas::Kind::Text) continue;
      EXPECT_GE(call.textSize / kDensity, 12) << '"' << call.text << '"';
    }
  }
}

// Upright, each of the menu's dialogs keeps its controls on the screen, inside its box and apart.
TEST_F(MenuLayoutTest, OnAnUprightPhoneEachDialogFits) {
  LoadFullMenu();
  const glm::vec2 screen(1170, 2532);
  for (const char* dialog : {"statisticsPanel", "newsPanel", "eraseConfirmPanel"}) {
    SCOPED_TRACE(dialog);
    Object(std::string("MenuCanvas/") + dialog).SetActive(true);
    Frames(1);
    RecordingCanvas canvas(screen);
    const std::vector<engine::UiTarget> targets = Paint(canvas);
    std::size_t first = 0;
    while (first < targets.size() && targets[first].object->name() != dialog) ++first;
    ASSERT_LT(first + 1, targets.size());
    const engine::ScreenBox box = engine::ScreenBoxOf(*targets[first + 1].object->parent(), screen);
    EXPECT_TRUE(Inside(box, {{0, 0}, screen}, 0.01f)) << "the dialog's box";
    for (std::size_t i = first + 1; i < targets.size(); ++i) {
      EXPECT_TRUE(Inside(targets[i].box, box, 0.01f)) << targets[i].object->name();
      for (std::size_t j = i + 1; j < targets.size(); ++j)
        EXPECT_FALSE(Overlap(Shrunk(targets[i].box), targets[j].box))
            << targets[i].object->name() << " and " << targets[j].object->name();
    }
    Object(std::string("MenuCanvas/") + dialog).SetActive(false);
  }
}

TEST_F(MenuLayoutTest, EveryControlHasAPlaceOfItsOwn) {
  LoadFullMenu();
  ExpectTidy();
  Object("MenuCanvas/statisticsPanel").SetActive(true);
  Frames(1);
  RecordingCanvas canvas;
  const std::vector<engine::UiTarget> targets = Paint(canvas);
  // The panel draws last, over the rest, with its close control on top.
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.back().object->name(), "closeStatisticsButton");
  // Closed first, so that the pictures below hold one dialog and their last two targets are its
  // buttons.
  Object("MenuCanvas/statisticsPanel").SetActive(false);
  Object("MenuCanvas/eraseConfirmPanel").SetActive(true);
  Frames(1);
  for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(800, 480)}) {
    RecordingCanvas asking(screen);
    const std::vector<engine::UiTarget> question = Paint(asking);
    // Also guards the index below, since size() - 2 is unsigned and would wrap round with fewer
    // than two targets.
    ASSERT_GE(question.size(), 2u);
    const engine::UiTarget& keep = question[question.size() - 2];
    const engine::UiTarget& erase = question.back();
    EXPECT_EQ(keep.object->name(), "eraseCancelButton");
    EXPECT_EQ(erase.object->name(), "eraseConfirmButton");
    EXPECT_FALSE(Overlap(keep.box, erase.box));
    for (const engine::UiTarget* control : {&keep, &erase}) EXPECT_TRUE(Inside(control->box, {{0, 0}, screen}));
  }
}

// The busy indicator, up while the menu waits for the portal, goes under each dialog's shade.
TEST_F(MenuLayoutTest, TheBusyIndicatorStaysUnderTheDialogs) {
  LoadFullMenu();
  // One frame has run and no answer was delivered, so the indicator is still up and will be in
  // each picture.
  ASSERT_TRUE(Object("loadingPortal").activeSelf()) << "the user check is waiting";
  for (const char* dialog : {"statisticsPanel", "newsPanel", "eraseConfirmPanel"}) {
    Object(std::string("MenuCanvas/") + dialog).SetActive(true);
    RecordingCanvas canvas;
    Paint(canvas);
    // The canvas keeps its calls, so the dialog can close at once and leave the next one to be
    // painted alone.
    Object(std::string("MenuCanvas/") + dialog).SetActive(false);
    // Index of the first matching call, or the number of calls when there is none.
    const auto at = [&](const std::function<bool(const RecordingCanvas::Call&)>& is) {
      return std::find_if(canvas.calls.begin(), canvas.calls.end(), is) - canvas.calls.begin();
    };
    const long indicator = at([](const RecordingCanvas::Call& call) { return call.text == "Connecting to the portal..."; });
    // The shade is recognised as a fill that covers the canvas exactly.
    const long shade = at([&](const RecordingCanvas::Call& call) {
      return call.kind == RecordingCanvas::Kind::Fill && call.box.min == glm::vec2(0) && call.box.max == canvas.size();
    });
    // Needed because a missing shade would get the highest index and pass the next check. A
    // missing indicator gets that index too, but there it fails.
    ASSERT_LT(shade, static_cast<long>(canvas.calls.size())) << dialog << ": no shade drawn";
    EXPECT_LT(indicator, shade) << dialog;
  }
}

TEST_F(WebMenuLayoutTest, EveryControlHasAPlaceOfItsOwn) {
  LoadFullMenu();
  ExpectTidy();
}

// The page's very first picture of the menu already has no quit control: the frame draws it before
// the frame's end takes away what the set-up destroyed.
TEST_F(WebMenuLayoutTest, NoPictureOfTheMenuShowsTheQuitControl) {
  std::vector<std::string> drawn;
  // Added before the menu loads, so that the very first frame is recorded as well.
  engine.AddFrameListener([&](engine::Scene& scene) {
    RecordingCanvas canvas;
    std::vector<engine::UiTarget> targets;
    engine::UiPainter().Paint(scene, canvas, {}, targets);
    for (const engine::UiTarget& target : targets) drawn.push_back(target.object->name());
  });
  LoadMenu();
  Frames(2);
  // If the listener had never run, the count below would be 0 and prove nothing.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "exitButton"), 0);
}

TEST_F(MenuLayoutTest, TheFocusFrameSitsRoundTheFocusedControl) {
  LoadMenu();
  auto& navigator = Part<engine::FocusNavigator>("MenuCanvas");
  navigator.Move(1);
  navigator.Move(1);  // the second control: the deaf mode
  Frames(1);
  RecordingCanvas canvas;
  const std::vector<engine::UiTarget> targets = Paint(canvas);
  // Points into targets, which therefore must stay unchanged while it is used.
  const engine::ScreenBox* focused = nullptr;
  for (const engine::UiTarget& target : targets)
    if (target.object->name() == "deafMode") focused = &target.box;
  ASSERT_NE(focused, nullptr);
  int rimPieces = 0;
  for (const RecordingCanvas::Call& call : canvas.calls) {
    // The frame's own colour: a strong red, unlike any other fill.
    if (call.kind != RecordingCanvas::Kind::Fill || call.colour.r < 0.92f || call.colour.g > 0.4f ||
        call.colour.a < 0.99f)
      continue;
    // A piece may reach up to 6 beyond the control but must not lie wholly within it. For a
    // control from x = 100 to 400, that allows 94 to 406.
    EXPECT_TRUE(Inside(call.box, *focused, 6)) << "a focus frame away from the focused control";
    EXPECT_FALSE(Inside(call.box, *focused)) << "the frame lies outside the control's own box";
    ++rimPieces;
  }
  // One piece for each side of the frame.
  EXPECT_EQ(rimPieces, 4);
}

// The control of the level in use stands out, whether a press or anything else set the level.
TEST_F(MenuLayoutTest, TheQualityInUseStandsOut) {
  LoadMenu();
  auto caption = [this](int level) {
    return Part<engine::Label>("MenuCanvas/settingsPanel/quality" + std::to_string(level)).color;
  };
  ASSERT_TRUE(Part<engine::Button>("MenuCanvas/settingsPanel/quality0").Click());
  Frames(1);
  EXPECT_EQ(app.qualityLevel(), 0);
  EXPECT_NE(caption(0), caption(1));
  // Neither of these is in use, so their equal colours are the plain one.
  EXPECT_EQ(caption(1), caption(2));
  // Set on the application without a press, so the captions can follow only if the menu looks at
  // the level in use during a frame. Level 0 has to fall back to the plain colour as well.
  app.SetQualityLevel(2);
  Frames(1);
  EXPECT_EQ(caption(0), caption(1));
  EXPECT_NE(caption(2), caption(1));
}

}  // namespace
}  // namespace murk::testing
