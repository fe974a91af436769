/*
 * Paints an arrow at several angles onto a recording canvas and checks where its tip lands. The
 * angle is in degrees clockwise from up, on a screen whose y grows upward. The arrow is drawn as
 * two triangles that both start at the tip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Arrow.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "support/EngineFixture.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

class ArrowTest : public EngineFixture {};

struct Pointing {
  float angle;
  glm::vec2 tip;  // on a 1920 x 1080 screen, the arrow's 100 x 100 box at the centre
};

TEST_F(ArrowTest, TheTipIsWhereTheAngleTurnsFromUp) {
  // The tip lies 50, half the box, from the centre (960, 540): 90 degrees gives (1010, 540), and
  // 45 gives 50 * 0.7071 = 35.355 on both axes.
  for (const Pointing pointing : {Pointing{0, {960, 590}}, Pointing{90, {1010, 540}}, Pointing{180, {960, 490}},
                                  Pointing{-90, {910, 540}}, Pointing{45, {960 + 35.355f, 540 + 35.355f}}}) {
    SCOPED_TRACE(std::to_string(pointing.angle));
    engine::Scene& scene = Load([&](engine::Scene& built) {
      engine::SceneObject& mark = built.Create("mark");
      mark.Add<engine::UiRect>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), glm::vec2(100));
      mark.Add<engine::Arrow>().angle = pointing.angle;
    });
    RecordingCanvas canvas;
    std::vector<engine::UiTarget> targets;
    engine::UiPainter().Paint(scene, canvas, {}, targets);
    // Must hold before the loop, which would check nothing if no call had been recorded.
    ASSERT_EQ(canvas.calls.size(), 2u);
    for (const RecordingCanvas::Call& half : canvas.calls) {
      ASSERT_EQ(half.kind, RecordingCanvas::Kind::Triangle);
      EXPECT_NEAR(half.points[0].x, pointing.tip.x, 0.01f);
      EXPECT_NEAR(half.points[0].y, pointing.tip.y, 0.01f);
      // The rest of the arrowhead lies behind its tip.
      for (const glm::vec2 corner : {half.points[1], half.points[2]})
        EXPECT_GT(glm::distance(corner, pointing.tip), 20);
    }
  }
}

}  // namespace
}  // namespace murk::testing
