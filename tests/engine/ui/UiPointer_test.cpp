// First, so this file shows that the header compiles on its own.
#include "engine/ui/UiPointer.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "support/EngineFixture.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

// A button at the screen's centre and, drawn after it, a panel over the whole screen holding a
// button of its own at the top.
class UiPointerTest : public EngineFixture {
 protected:
  // The targets come from a real paint of the scene, so layout, draw order and pointer are tested
  // together. The panel is created after the lower button and so is drawn over it.
  void Build(bool panelBlocks) {
    Load([this, panelBlocks](engine::Scene& scene) {
      engine::SceneObject& under = scene.Create("under");
      under.Add<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(300, 100));
      under.Add<engine::Button>().OnClick([this] { ++underClicks; });
      engine::SceneObject& panel = scene.Create("panel");
      panel.Add<engine::UiRect>(engine::UiRect::Fill());
      panel.Add<engine::Panel>().blocksPointer = panelBlocks;
      engine::SceneObject& onPanel = scene.Create("onPanel", &panel);
      // Anchored to the middle of the top edge and moved 100 down, with y counted upwards: on the
      // 1920 x 1080 screen its centre is at (960, 980), where the second click of the test lands.
      onPanel.Add<engine::UiRect>(glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0, -100), glm::vec2(300, 100));
      onPanel.Add<engine::Button>().OnClick([this] { ++panelClicks; });
    });
    std::vector<engine::UiTarget> targets;
    RecordingCanvas canvas(kScreen);
    engine::UiPainter().Paint(*engine.scenes().active(), canvas, {}, targets);
    pointer.SetTargets(targets);
  }
  void ClickAt(glm::vec2 at) {
    pointer.Press(at);
    pointer.Release(at);
  }

  static constexpr glm::vec2 kScreen{1920, 1080};
  engine::UiPointer pointer;
  // Members rather than locals of Build, since the click handlers capture `this` and run after
  // Build has returned.
  int underClicks = 0;
  int panelClicks = 0;
};

TEST_F(UiPointerTest, ABlockingPanelKeepsClicksFromWhatIsUnderIt) {
  struct Case {
    bool blocks;
    int underClicks;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.blocks ? "blocking" : "see-through");
    Build(c.blocks);
    // Both cases share one fixture. Without this the see-through case's clicks would be carried
    // over, and the blocking case would count two on the panel's button.
    underClicks = panelClicks = 0;
    ClickAt(kScreen / 2.0f);
    EXPECT_EQ(underClicks, c.underClicks);
    ClickAt({kScreen.x / 2, kScreen.y - 100});
    EXPECT_EQ(panelClicks, 1) << "the panel's own controls work either way";
    EXPECT_EQ(pointer.state(false).hovered->name(), "onPanel");
  }
}

// A field being edited takes the usual keys: typing and pasting at the caret, Home and End,
// Ctrl+Backspace back to the word's start, Ctrl+A and what comes next replacing it all.
TEST_F(UiPointerTest, AFieldBeingEditedTakesTheEditingKeys) {
  Load([](engine::Scene& scene) {
    engine::SceneObject& object = scene.Create("field");
    object.Add<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(600, 60));
    object.Add<engine::TextField>();
  });
  std::vector<engine::UiTarget> targets;
  RecordingCanvas canvas(kScreen);
  engine::UiPainter().Paint(*engine.scenes().active(), canvas, {}, targets);
  pointer.SetTargets(targets);
  // The field lies over the screen's centre, so a click there starts the editing. With no field
  // being edited the steps below would have nothing to act on, hence the ASSERT.
  ClickAt(kScreen / 2.0f);
  ASSERT_TRUE(pointer.editing());
  engine::TextField& field = *engine.scenes().active()->Find("field")->Get<engine::TextField>();
  using engine::TextEdit;
  // Each step works on the text and caret the one before it left, so steps can't be reordered or
  // dropped alone.
  struct Step {
    std::string typed;  // typed or pasted, when not an edit
    std::optional<TextEdit> edit;
    std::string text;
  };
  // Erasing a word from "hello wörld" stops at the word's start and keeps the space; the next
  // erase takes that space and "hello" together. After Home, "lady " goes in at the front with the
  // caret behind it, so erasing a word takes just that and leaves the name. One EraseBack removes
  // the whole "é", though UTF-8 holds it in two bytes. Pasted line breaks are dropped:
  // "pasted\r\nline" becomes "pastedline".
  const Step steps[] = {{"hello wörld", {}, "hello wörld"},     {"", TextEdit::EraseWordBack, "hello "},
                        {"", TextEdit::EraseWordBack, ""},      {"ada  lovelace", {}, "ada  lovelace"},
                        {"", TextEdit::Home, "ada  lovelace"},  {"lady ", {}, "lady ada  lovelace"},
                        {"", TextEdit::EraseWordBack, "ada  lovelace"},
                        {"", TextEdit::End, "ada  lovelace"},   {"", TextEdit::EraseBack, "ada  lovelac"},
                        {"é", {}, "ada  lovelacé"},             {"", TextEdit::EraseBack, "ada  lovelac"},
                        {"", TextEdit::SelectAll, "ada  lovelac"}, {"pasted\r\nline", {}, "pastedline"},
                        {"", TextEdit::SelectAll, "pastedline"},   {"", TextEdit::EraseBack, ""}};
  for (const Step& step : steps) {
    // A step with an edit ignores `typed`, which is why those rows leave it empty.
    if (step.edit)
      pointer.Edit(*step.edit);
    else
      pointer.Type(step.typed);
    EXPECT_EQ(field.text, step.text) << "after " << (step.edit ? std::to_string(static_cast<int>(*step.edit)) : step.typed);
  }
}

}  // namespace
}  // namespace murk::testing
