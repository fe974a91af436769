#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"

namespace {

// A layout made on the 1920 x 1080 reference keeps its parts whole, on screen and where they were
// anchored, from 4:3 to 21:9 and on small and large screens.
TEST(LayoutTest, AnchoredPartsStayOnScreenAndInPlaceAcrossAspectRatios) {
  struct Case {
    const char* name;
    engine::UiRect rect;
    glm::vec2 where;  // the part's own point that must sit at the same fraction of the screen
  };
  const Case cases[] = {
      {"top left", {{0, 1}, {0, 1}, {40, -40}, {300, 80}}, {0, 1}},
      {"top centre", {{0.5f, 1}, {0.5f, 1}, {0, -22}, {380, 84}}, {0.5f, 1}},
      {"bottom right", {{1, 0}, {1, 0}, {-170, 120}, {240, 130}}, {1, 0}},
      {"centre, wide", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {1500, 140}}, {0.5f, 0.5f}},
      {"whole screen", engine::UiRect::Fill(), {0.5f, 0.5f}},
  };
  const glm::vec2 screens[] = {{1440, 1080}, {1024, 768}, {1920, 1080}, {1280, 720}, {2560, 1080}, {3440, 1440}};
  for (const glm::vec2 screen : screens) {
    const float scale = engine::CanvasScale(screen);
    EXPECT_LE(engine::kReferenceScreen.x * scale, screen.x + 0.01f);
    EXPECT_LE(engine::kReferenceScreen.y * scale, screen.y + 0.01f);
    for (const Case& c : cases) {
      const engine::ScreenBox box = engine::Place(c.rect, {{0, 0}, screen}, scale);
      const std::string label = std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
      EXPECT_GE(box.min.x, 0) << label;
      EXPECT_GE(box.min.y, 0) << label;
      EXPECT_LE(box.max.x, screen.x) << label;
      EXPECT_LE(box.max.y, screen.y) << label;
      if (c.rect.anchorMin == c.rect.anchorMax) {
        EXPECT_NEAR(box.size().x, c.rect.size.x * scale, 0.01f) << label << ": keeps its shape";
        EXPECT_NEAR(box.size().y, c.rect.size.y * scale, 0.01f) << label;
        const glm::vec2 anchored = box.min + c.where * box.size() - c.rect.offset * scale;
        EXPECT_NEAR(anchored.x, c.where.x * screen.x, 0.01f) << label;
        EXPECT_NEAR(anchored.y, c.where.y * screen.y, 0.01f) << label;
      } else {
        EXPECT_EQ(box.size(), screen) << label;
      }
    }
  }
}

// A phone or a tablet held upright lays out on the tall reference; one eye's half of a headset's
// view and a squarish window keep the wide one. A pinned box larger than its parent is kept inside it.
TEST(LayoutTest, TheScreensShapePicksItsReferenceAndNothingPinnedLeavesItsParent) {
  struct Case {
    glm::vec2 screen;
    bool tall;
  };
  for (const Case c : {Case{{1170, 2532}, true}, Case{{768, 1024}, true}, Case{{640, 720}, false},
                       Case{{800, 900}, false}, Case{{1920, 1080}, false}, Case{{3840, 1080}, false}}) {
    EXPECT_EQ(engine::IsTall(c.screen), c.tall) << c.screen.x << "x" << c.screen.y;
    const glm::vec2 reference = c.tall ? engine::kTallReferenceScreen : engine::kReferenceScreen;
    EXPECT_NEAR(engine::CanvasScale(c.screen), std::min(c.screen.x / reference.x, c.screen.y / reference.y), 1e-6f);
  }
  engine::UiRect wide({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {1500, 140});
  const engine::ScreenBox parent{{0, 0}, {530, 1100}};
  const engine::ScreenBox kept = engine::Place(wide, parent, 1);
  EXPECT_EQ(kept.min, glm::vec2(0, 480));
  EXPECT_EQ(kept.max, glm::vec2(530, 620));
  wide.keepInsideParent = false;
  EXPECT_EQ(engine::Place(wide, parent, 1).size(), glm::vec2(1500, 140)) << "spilling over, as asked";
}

}  // namespace
