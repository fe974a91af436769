/*
 * Paints small scenes onto recording canvases and checks the calls they note down: what is drawn,
 * where and how large. World panels are tested from both sides, left out of the screen's painting
 * and painted alone onto a picture of their own, and their placement in the world is checked apart
 * from any painting. Boxes are measured with y upward, so a part at the top has the larger y.
 */
#include "engine/ui/UiPainter.h"

#include <tuple>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/assets/TextureData.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldCanvas.h"
#include "support/EngineFixture.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

class WorldCanvasPaintingTest : public EngineFixture {
 protected:
  void SetUp() override {
    Load([this](engine::Scene& scene) {
      scene.Create("Hud").Add<engine::Label>().text = "on the screen";
      engine::SceneObject& stand = scene.Create("Stand");
      stand.SetPosition({0, 1, -3});
      engine::SceneObject& panelObject = scene.Create("Panel", &stand);
      panel = &panelObject.Add<engine::WorldCanvas>();
      panel->size = {800, 400};
      // With the size above, this makes the panel 800 / 400 = 2 m wide and 1 m high.
      panel->pixelsPerMetre = 400;
      engine::SceneObject& button = scene.Create("Start", &panelObject);
      // 200 x 100 reference pixels at the panel's top left.
      button.Add<engine::UiRect>(engine::UiRect({0, 1}, {0, 1}, {0, 0}, {200, 100}));
      engine::Label& label = button.Add<engine::Label>();
      label.text = "in the world";
      label.fontSize = 40;
    });
  }

  engine::WorldCanvas* panel = nullptr;
  engine::UiPainter painter;
};

TEST_F(WorldCanvasPaintingTest, TheScreenLeavesThePanelOutAndThePanelPaintsOnlyItsOwnAtItsScale) {
  RecordingCanvas screen;
  std::vector<engine::UiTarget> targets;
  painter.Paint(*engine.scenes().active(), screen, {}, targets);
  EXPECT_EQ(screen.texts(), std::vector<std::string>{"on the screen"});

  // The panel's 800 x 400 go into 400 x 200, a scale of 0.5: the font size of 40 becomes 20, and
  // the 200 x 100 button becomes 100 x 50, spanning y from 150 to 200 at the top.
  RecordingCanvas picture({400, 200});  // half a pixel for each reference pixel
  painter.PaintWorldCanvas(*panel, picture, {});
  // Stops the test when the text is missing, before the result of FindText is dereferenced.
  ASSERT_EQ(picture.texts(), std::vector<std::string>{"in the world"});
  const RecordingCanvas::Call& text = *picture.FindText("in the world");
  EXPECT_FLOAT_EQ(text.textSize, 20);
  EXPECT_EQ(text.box.min, glm::vec2(0, 150));
  EXPECT_EQ(text.box.max, glm::vec2(100, 200));
}

TEST_F(WorldCanvasPaintingTest, ThePanelStandsOnItsObjectAtItsSizeInMetres) {
  // Turns the stand and not the panel, so the placement has to take in the parent's rotation.
  panel->object().parent()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const glm::mat4 placement = engine::PanelPlacement(*panel);
  // The matrix takes a unit square centred on the origin to the panel, so 0.5 is an edge and the
  // origin its middle.
  EXPECT_NEAR(glm::distance(glm::vec3(placement * glm::vec4(0, 0, 0, 1)), glm::vec3(0, 1, -3)), 0, 1e-5);
  // Turned a quarter to the left, its right edge is 1 m toward -Z, its top 0.5 m up.
  EXPECT_NEAR(glm::distance(glm::vec3(placement * glm::vec4(0.5f, 0, 0, 1)), glm::vec3(0, 1, -4)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(glm::vec3(placement * glm::vec4(0, 0.5f, 0, 1)), glm::vec3(0, 1.5f, -3)), 0, 1e-5);
}

class RawImagePaintingTest : public EngineFixture {};

// A downloaded picture keeps its shape: it fills its box's width or height and stands in its middle.
TEST_F(RawImagePaintingTest, APictureKeepsItsAspectInsideItsBox) {
  // The smaller of the two ratios sets the scale: 32 x 24 in a 200 x 200 box gives min(6.25, 8.33)
  // = 6.25, hence 200 x 150, while 10 x 20 gives min(20, 10) = 10, hence 100 x 200.
  for (const auto& [width, height, shown] : {std::tuple{32, 24, glm::vec2(200, 150)}, std::tuple{10, 20, glm::vec2(100, 200)},
                                             std::tuple{50, 50, glm::vec2(200, 200)}}) {
    Load([&](engine::Scene& scene) {
      engine::SceneObject& object = scene.Create("Picture");
      object.Add<engine::UiRect>(engine::UiRect({0, 1}, {0, 1}, {0, 0}, {200, 200}));
      object.Add<engine::RawImage>().pixels = std::make_shared<const engine::TextureData>(width, height, false);
    });
    RecordingCanvas screen;
    std::vector<engine::UiTarget> targets;
    engine::UiPainter().Paint(*engine.scenes().active(), screen, {}, targets);
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].box.size(), shown) << width << "x" << height;
    // The box fills the top left 200 x 200 of a canvas 1080 high, so its middle is at y = 1080 -
    // 100 = 980, whatever the picture's shape.
    EXPECT_EQ(screen.calls[0].box.centre(), glm::vec2(100, 980)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace murk::testing
