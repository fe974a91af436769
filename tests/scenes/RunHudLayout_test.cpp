/*
 * Paints the run's hud at many screen sizes and checks where everything lands, without a run
 * behind it. The fixture builds the hud into a scene, Paint records the draw calls and refills the
 * list of pointer targets, and BoxOf looks up a drawn box by its kind and text. Boxes are in
 * screen pixels with y growing upwards, so "above" means a larger y. The targets belong to the
 * latest Paint, so they have to be read before the next one.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "scenes/RunHud.h"
#include "support/EngineFixture.h"
#include "support/RecordingCanvas.h"

namespace {

using murk::testing::RecordingCanvas;

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x 100
// and one starting there are apart.
bool Overlap(const engine::ScreenBox& a, const engine::ScreenBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class RunHudLayoutTest : public murk::testing::EngineFixture {
 protected:
  void SetUp() override {
    // The scene holds the hud and the fixture keeps only a pointer to it, set while Load runs. The
    // callbacks do nothing because these tests press no control.
    Load([this](engine::Scene& scene) {
      hud = &murk::BuildRunHud(scene, {.loadScene = [](const std::string&) {}, .resume = [] {}, .retryScene = "Main"});
    });
    // No player fills this line here, so it gets a known text for BoxOf and FindText to look for.
    hud->Find("debugText")->Get<engine::Label>()->text = "Platform: Desktop";
  }
  RecordingCanvas Paint(glm::vec2 screen) {
    RecordingCanvas canvas(screen);
    painter.Paint(*engine.scenes().active(), canvas, {}, targets);
    return canvas;
  }
  // Returns the first match in drawing order; a picture is matched by its name. A miss fails the
  // test but does not stop it, and the empty box returned then goes into the caller's checks.
  static engine::ScreenBox BoxOf(const RecordingCanvas& canvas, RecordingCanvas::Kind kind, const std::string& text) {
    for (const auto& call : canvas.calls)
      if (call.kind == kind && call.text == text) return call.box;
    ADD_FAILURE() << "nothing drawn for " << text;
    return {};
  }
  // The name must exist in the hud, since the result of Find is used unchecked.
  void Show(const char* name) { hud->Find(name)->SetActive(true); }

  engine::SceneObject* hud = nullptr;
  engine::UiPainter painter;
  std::vector<engine::UiTarget> targets;
};

// From 4 by 3 (1440x1080) to 32 by 9 (3840x1080), with low windows such as 1280x400, where the
// stacked indicators have least room. All are wider than high; the upright phone has its own test.
const glm::vec2 kScreens[] = {{1440, 1080}, {1024, 768}, {1920, 1080}, {1280, 720}, {2560, 1080}, {3440, 1440},
                              {800, 450}, {800, 600}, {1280, 400}, {3840, 1080}};

TEST_F(RunHudLayoutTest, TheRunsIndicatorsSitApartAndOnScreenFromFourByThreeToUltraWide) {
  Show("endEye");
  Show("hearWarning");
  for (const glm::vec2 screen : kScreens) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    const RecordingCanvas canvas = Paint(screen);
    for (const auto& call : canvas.calls) {
      // The hundredth of a pixel allows for rounding when the layout is scaled.
      EXPECT_GE(call.box.min.x, -0.01f);
      EXPECT_GE(call.box.min.y, -0.01f);
      EXPECT_LE(call.box.max.x, screen.x + 0.01f);
      EXPECT_LE(call.box.max.y, screen.y + 0.01f);
    }
    using Kind = RecordingCanvas::Kind;
    const engine::ScreenBox timer = BoxOf(canvas, Kind::Text, "5:00");
    const engine::ScreenBox eye = BoxOf(canvas, Kind::Picture, "eye_unseen");
    const engine::ScreenBox exitEye = BoxOf(canvas, Kind::Picture, "eye_exit");
    const engine::ScreenBox warning = BoxOf(canvas, Kind::Text, "Something is behind you");
    const engine::ScreenBox run = BoxOf(canvas, Kind::Text, "RUN");
    const engine::ScreenBox debug = BoxOf(canvas, Kind::Text, "Platform: Desktop");
    const float scale = engine::CanvasScale(screen);
    // The gauge has no text or picture name to look up, so its box is worked out by the layout
    // itself, against the whole screen. The check below ties that box to a fill really drawn, so
    // the later comparisons speak of what is painted.
    const engine::ScreenBox gauge =
        engine::Place(*hud->Find("detectionEyeBar")->Get<engine::UiRect>(), {{0, 0}, screen}, scale);
    EXPECT_TRUE(std::any_of(canvas.calls.begin(), canvas.calls.end(), [&](const auto& call) {
      return call.kind == Kind::Fill && call.box.min == gauge.min && call.box.max == gauge.max;
    })) << "the gauge's track is drawn where it is laid out";

    EXPECT_NEAR(timer.centre().x, screen.x / 2, 0.5f) << "the countdown is top centre";
    // The countdown's lower edge lies in the top 15 percent: above 918 on a screen 1080 high.
    EXPECT_GT(timer.min.y, screen.y * 0.85f);
    EXPECT_NEAR(eye.centre().x, screen.x / 2, 0.5f);
    EXPECT_LE(eye.max.y, timer.min.y + 0.01f) << "the eye under the countdown";
    EXPECT_LE(gauge.max.y, eye.min.y + 0.01f) << "the gauge under the eye";
    EXPECT_GE(exitEye.min.x, eye.max.x) << "the exit's eye beside the eye";
    EXPECT_NEAR(exitEye.centre().y, eye.centre().y, 0.5f);
    // Each pair is compared once, and the numbers in a failure are places in this list, from 0 for
    // the timer to 6 for the debug line.
    const engine::ScreenBox boxes[] = {timer, eye, exitEye, gauge, warning, run, debug};
    for (std::size_t a = 0; a < std::size(boxes); ++a)
      for (std::size_t b = a + 1; b < std::size(boxes); ++b) EXPECT_FALSE(Overlap(boxes[a], boxes[b])) << a << " and " << b;
  }
}

TEST_F(RunHudLayoutTest, TheFailPanelAndTheEndScreenCoverTheScreenWithTheirTextAboveTheirControls) {
  struct Screen {
    const char* panel;
    const char* text;
    const char* left;
    const char* right;
  };
  const Screen screens[] = {{"failPanel", "It saw you looking", "Try again", "Menu"},
                            {"endScreen", "Score: 0", "Play again", "Menu"},
                            {"PausePanel", "Paused", "Resume", "Menu"}};
  for (const Screen& shown : screens) {
    Show(shown.panel);
    for (const glm::vec2 screen : kScreens) {
      SCOPED_TRACE(std::string(shown.panel) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      const RecordingCanvas canvas = Paint(screen);
      const auto covering = std::find_if(canvas.calls.begin(), canvas.calls.end(), [&](const auto& call) {
        return call.kind == RecordingCanvas::Kind::Fill && call.box.min == glm::vec2(0) && call.box.max == screen;
      });
      EXPECT_NE(covering, canvas.calls.end()) << "the panel darkens the whole screen";
      const engine::ScreenBox text = BoxOf(canvas, RecordingCanvas::Kind::Text, shown.text);
      const engine::ScreenBox left = BoxOf(canvas, RecordingCanvas::Kind::Text, shown.left);
      const engine::ScreenBox right = BoxOf(canvas, RecordingCanvas::Kind::Text, shown.right);
      EXPECT_NEAR(text.centre().x, screen.x / 2, 0.5f);
      EXPECT_LE(text.max.x, screen.x);
      EXPECT_GE(text.min.x, 0);
      // The text's lower edge must clear the taller of the two controls' captions.
      EXPECT_GT(text.min.y, std::max(left.max.y, right.max.y));
      EXPECT_LE(left.max.x, right.min.x);
      // The run button under the pause panel; the panels that end a run take it off the screen.
      const bool paused = std::string(shown.panel) == "PausePanel";
      // An assertion that stops the test, because the lines below index into the list.
      ASSERT_EQ(targets.size(), paused ? 4u : 3u) << "the panel taking the pointer, its two controls";
      // The flag serves as the index: the run button comes first under the pause panel, which puts
      // the panel at 1, and otherwise the panel is at 0.
      EXPECT_EQ(targets[paused].object->name(), shown.panel);
      EXPECT_EQ(targets[paused].box.max, screen);
    }
    // Hidden again so that the next panel is painted and counted alone.
    hud->Find(shown.panel)->SetActive(false);
  }
}

// Held upright, each panel's text stands above its controls, which stand one under the other on the
// screen, clear of each other.
TEST_F(RunHudLayoutTest, OnAnUprightPhoneEachPanelStacksItsControls) {
  const glm::vec2 screen(1170, 2532);
  for (const char* panel : {"failPanel", "endScreen", "PausePanel"}) {
    SCOPED_TRACE(panel);
    Show(panel);
    const RecordingCanvas canvas = Paint(screen);
    ASSERT_GE(targets.size(), 3u);
    // The panel's two controls are the last targets, whatever comes before them, such as the run
    // button under the pause panel.
    const engine::UiTarget& first = targets[targets.size() - 2];
    const engine::UiTarget& second = targets.back();
    for (const engine::UiTarget* control : {&first, &second}) {
      EXPECT_GE(control->box.min.x, 0) << control->object->name();
      EXPECT_LE(control->box.max.x, screen.x) << control->object->name();
    }
    EXPECT_LE(second.box.max.y, first.box.min.y) << "one under the other";
    for (const auto& call : canvas.calls) {
      // Only large text counts as the panel's own; smaller text, such as the controls' captions,
      // is passed over.
      if (call.kind != RecordingCanvas::Kind::Text || call.textSize <= 100) continue;
      EXPECT_GT(call.box.min.y, first.box.max.y) << call.text << " above the controls";
    }
    hud->Find(panel)->SetActive(false);
  }
}

// The end of a run has the screen to itself: nothing of the run's indicators shows through the
// fail panel or the end screen, while they keep the state the run gives them. Pausing keeps them.
TEST_F(RunHudLayoutTest, ThePanelsThatEndARunTakeTheScreenFromTheIndicators) {
  Show("endEye");
  Show("hearWarning");
  // Paints afresh on each call and counts what it finds: four texts, each at most once, and the
  // pictures named eye_, which makes six with both eyes showing.
  const auto indicatorsDrawn = [&] {
    const RecordingCanvas canvas = Paint({1920, 1080});
    int drawn = 0;
    for (const char* text : {"5:00", "Something is behind you", "RUN", "Platform: Desktop"}) drawn += canvas.FindText(text) != nullptr;
    for (const auto& call : canvas.calls) drawn += call.kind == RecordingCanvas::Kind::Picture && call.text.starts_with("eye_");
    return drawn;
  };
  // The full count comes first, so that a later 0 means hidden by the panel and not missing from
  // the start.
  ASSERT_EQ(indicatorsDrawn(), 6);
  Show("PausePanel");
  EXPECT_EQ(indicatorsDrawn(), 6) << "the pause panel leaves them";
  hud->Find("PausePanel")->SetActive(false);
  for (const char* panel : {"failPanel", "endScreen"}) {
    Show(panel);
    EXPECT_EQ(indicatorsDrawn(), 0) << panel;
    // activeSelf reads the object's own switch, which stays on although the eye is not drawn.
    EXPECT_TRUE(hud->Find("endEye")->activeSelf()) << panel << ": the run's own state is left alone";
    hud->Find(panel)->SetActive(false);
    EXPECT_EQ(indicatorsDrawn(), 6) << panel;
  }
}

TEST_F(RunHudLayoutTest, TheCountdownIsPaintedInTheColourTheRunGivesIt) {
  engine::Label& timer = *hud->Find("timerText")->Get<engine::Label>();
  timer.text = "0:29";
  // Opaque red, to be found unchanged in the recorded call.
  timer.color = {1, 0, 0, 1};
  const RecordingCanvas canvas = Paint({1920, 1080});
  const auto* painted = canvas.FindText("0:29");
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->colour, glm::vec4(1, 0, 0, 1));
}

}  // namespace
