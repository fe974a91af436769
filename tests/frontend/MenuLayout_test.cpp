/*
 * Paints the menu onto a recording canvas and checks the picture: controls on screen and apart,
 * captions that fit, dialogs above the rest, and marks on the focused control and the quality in
 * use. Paint gives two views of one picture, the draw calls kept by the canvas and the list of
 * pointer targets, both in drawing order, so a later entry lies on top. Changes to the scene are
 * followed by a frame where the menu has to react before it is painted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPainter.h"
#include "frontend/FrontendFixture.h"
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

  // Slack widens the outer box on all four sides; at 0 the edges may still touch.
  static bool Inside(const engine::ScreenBox& inner, const engine::ScreenBox& outer, float slack = 0) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
  }
  // Strict comparisons let neighbours share an edge: a box ending at x = 100 does not overlap one
  // that starts there.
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
