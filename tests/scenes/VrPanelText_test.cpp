#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/EyeViews.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldCanvas.h"
#include "engine/ui/WorldLayout.h"
#include "platform/vr/HeadsetProfile.h"
#include "support/GameHarness.h"

namespace murk::testing {
namespace {

// A phone's screen: each eye is half of it.
constexpr glm::ivec2 kScreen{1920, 1080};
// The text's size (its font's pixel size), through the lens, in screen pixels at least, to read on
// that screen.
constexpr float kLeastLinePixels = 16;
// How far the lens pass moves red and blue off green where text stands, in screen pixels at most.
constexpr float kMostFringePixels = 3;
// Text stays this share inside the edges of what the lens shows of the eye's half of the screen,
// where the lens is still sharp.
constexpr float kCentre = 0.9f;

const engine::HeadsetOptics& Optics() {
  static const engine::HeadsetOptics optics =
      ReadHeadsetProfile(std::string(MURK_SOURCE_DIR) + "/settings/headset.txt", [](std::string_view) {}).optics;
  return optics;
}

// Where a point of an eye's drawn view (its normalised device place) shows on that eye's half of the
// screen, in the lens's units (1 at the half's top edge): the lens pass pushes each screen point
// out by 1 + k1 r^2 + k2 r^4 and then takes lensFill of it, so this undoes that push.
float Pushed(float r) {
  const engine::HeadsetOptics& optics = Optics();
  return r * (1 + r * r * (optics.barrelK1 + r * r * optics.barrelK2)) * optics.lensFill;
}

glm::vec2 OnTheScreen(glm::vec2 device, float aspect) {
  const glm::vec2 drawn = device * glm::vec2(aspect, 1);
  const float reach = glm::length(drawn);
  if (reach < 1e-6f) return drawn;
  const auto pushed = Pushed;
  float low = 0, high = 4;
  for (int i = 0; i < 60; ++i) (pushed((low + high) / 2) < reach ? low : high) = (low + high) / 2;
  return drawn / reach * low;
}

struct Seen {
  glm::vec2 screen;  // in the lens's units
  bool ahead;
};

// Red read `chromatic r^2` nearer than green, on the screen: that share of the drawn reach, over how
// fast the drawn reach grows with the screen's, in pixels.
float FringePixels(glm::vec2 screen) {
  const float r = glm::length(screen);
  const float growth = (Pushed(r + 1e-3f) - Pushed(std::max(r - 1e-3f, 0.0f))) / (r + 1e-3f - std::max(r - 1e-3f, 0.0f));
  return Optics().chromatic * r * r * Pushed(r) / growth * static_cast<float>(kScreen.y) / 2;
}

Seen SeenBy(const engine::RenderView& eye, glm::vec3 point) {
  const glm::vec4 clip = eye.projection * eye.view * glm::vec4(point, 1);
  const float aspect = static_cast<float>(eye.viewport.z) / static_cast<float>(eye.viewport.w);
  if (clip.w <= 0) return {{0, 0}, false};
  return {OnTheScreen(glm::vec2(clip) / clip.w, aspect), true};
}

// Every shown text of the scene's world panels, seen by both eyes looking straight ahead: inside
// the middle of what the lens shows, and its line tall enough to read.
void ExpectEveryPanelTextFitsOneEyeAndReads(engine::Scene& scene, const std::string& label) {
  const std::optional<engine::EyeViews> views = engine::HeadsetViews(scene, kScreen, Optics().eyeDistance);
  ASSERT_TRUE(views) << label;
  int texts = 0;
  scene.ForEachObject([&](engine::SceneObject& object) {
    const engine::Label* text = object.Get<engine::Label>();
    if (!text || !text->live() || text->text.empty()) return;
    const std::optional<engine::CanvasPlacement> placement = engine::CanvasPlacementOf(object);
    if (!placement) return;
    ++texts;
    const engine::ScreenBox& box = placement->box;
    const glm::vec2 middle = box.centre();
    for (const engine::RenderView& eye : views->eyes) {
      const float aspect = static_cast<float>(eye.viewport.z) / static_cast<float>(eye.viewport.w);
      const std::array<glm::vec2, 4> corners{box.min, box.max, glm::vec2(box.min.x, box.max.y), glm::vec2(box.max.x, box.min.y)};
      for (const glm::vec2 corner : corners) {
        const Seen seen = SeenBy(eye, engine::CanvasPointInWorld(*placement, corner));
        EXPECT_TRUE(seen.ahead && std::abs(seen.screen.x) <= kCentre * aspect && std::abs(seen.screen.y) <= kCentre)
            << label << ": \"" << object.Path() << "\" reaches (" << seen.screen.x << ", " << seen.screen.y
            << ") of the eye's half (" << aspect << " by 1)";
        EXPECT_LE(FringePixels(seen.screen), kMostFringePixels) << label << ": \"" << object.Path() << "\"";
      }
      const float halfLine = static_cast<float>(text->fontSize) / 2;
      const Seen top = SeenBy(eye, engine::CanvasPointInWorld(*placement, middle + glm::vec2(0, halfLine)));
      const Seen bottom = SeenBy(eye, engine::CanvasPointInWorld(*placement, middle - glm::vec2(0, halfLine)));
      const float linePixels = glm::distance(top.screen, bottom.screen) * static_cast<float>(kScreen.y) / 2;
      EXPECT_GE(linePixels, kLeastLinePixels) << label << ": \"" << object.Path() << "\" (" << text->fontSize << ")";
    }
  });
  EXPECT_GT(texts, 0) << label;
}

TEST(VrPanelText, EveryPanelsTextFitsOneEyesViewAndReadsOnThePhonesScreen) {
  struct Case {
    const char* scene;
    std::vector<std::string> then;
  };
  const Case cases[] = {
      {"VRTutorial", {}},
      {"VR Setup", {}},
      {"VR", {}},
      {"VR", {"press Pause", "frames 1", "release Pause", "frames 1"}},
      {"VR", {"teleport guide Guide1-1 0", "frames 2", "head 0 0 0", "run 1"}},
      {"VR", {"run 2.1", "teleport exit 0", "frames 2", "head 0 0 0", "frames 1"}},
  };
  for (const Case& c : cases) {
    GameHarness harness;
    harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 2 int", "scene " + std::string(c.scene), "frames 2"});
    harness.Run(c.then);
    harness.Run({"head 0 0 0", "frames 1"});
    ExpectEveryPanelTextFitsOneEyeAndReads(*harness.game().engine().scenes().active(),
                                           std::string(c.scene) + " " + std::to_string(c.then.size()));
  }
}

// A caption before the eyes, from each way round: the figure's whispers with the body turned from it.
TEST(VrPanelText, CaptionsFitOneEyesViewFromEveryWay) {
  for (const int turn : {0, 60, 90, 135, 180, 225, 270, 300}) {
    GameHarness harness;
    harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 2 int", "settings set Captions 1", "scene VR", "frames 2",
                 "teleport guide Guide1-2 1.5", "frames 2"});
    const engine::SceneObject& body = *harness.game().engine().scenes().active()->Find("Player");
    const float heading = glm::degrees(std::atan2((body.rotation() * glm::vec3(0, 0, -1)).x, -(body.rotation() * glm::vec3(0, 0, -1)).z));
    harness.Run({"look " + std::to_string(heading + static_cast<float>(turn)) + " 0", "head 0 0 0", "frames 2"});
    ExpectEveryPanelTextFitsOneEyeAndReads(*harness.game().engine().scenes().active(), "turned " + std::to_string(turn));
  }
}

}  // namespace
}  // namespace murk::testing
