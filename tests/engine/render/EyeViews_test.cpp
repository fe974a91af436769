/*
 * Checks the views a headset needs, one for each eye and one for the centre, all derived from the
 * scene's camera. The fixture loads a turned camera away from the origin, so mixed-up axes or a
 * forgotten position would show. Points are projected through a view's matrices to see where they
 * land on screen.
 */
#include "engine/render/EyeViews.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

class EyeViewsTest : public EngineFixture {
 protected:
  // A camera at (1, 2, 3) turned 90 degrees to the right: it looks along +X, its right is +Z.
  void SetUp() override {
    Load([](engine::Scene& scene) {
      engine::SceneObject& object = scene.Create("Camera");
      object.SetPosition({1, 2, 3});
      object.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
      object.Add<engine::Camera>().fieldOfView = 60;
    });
  }

  static glm::vec2 OnScreen(const engine::RenderView& view, glm::vec3 point) {
    // Dividing by w gives normalised device coordinates: 0 is the middle of the view and -1 and 1
    // are its edges.
    const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1);
    return glm::vec2(clip) / clip.w;
  }
};

TEST_F(EyeViewsTest, EyesStandHalfTheDistanceEitherSideAlongTheCamerasRightOnTheirHalves) {
  // The odd width shows how the spare pixel is dealt out: the left half gets 640, the right 641.
  const std::optional<engine::EyeViews> views = engine::HeadsetViews(*engine.scenes().active(), {1281, 720}, 0.064f);
  ASSERT_TRUE(views);
  const glm::vec3 right(0, 0, 1);
  EXPECT_NEAR(glm::distance(views->eyes[0].eye, glm::vec3(1, 2, 3) - right * 0.032f), 0, 1e-5);
  EXPECT_NEAR(glm::distance(views->eyes[1].eye, glm::vec3(1, 2, 3) + right * 0.032f), 0, 1e-5);
  EXPECT_EQ(views->eyes[0].viewport, glm::ivec4(0, 0, 640, 720));
  EXPECT_EQ(views->eyes[1].viewport, glm::ivec4(640, 0, 641, 720));
  // A point 2 m ahead lies right of the left eye's centre and left of the right eye's, as much.
  const glm::vec3 ahead = glm::vec3(3, 2, 3);
  const glm::vec2 left = OnScreen(views->eyes[0], ahead), rightSeen = OnScreen(views->eyes[1], ahead);
  EXPECT_GT(left.x, 0.01f);
  EXPECT_NEAR(rightSeen.x, -left.x, 1e-5);
  EXPECT_NEAR(left.y, 0, 1e-5);
  // Each eye sees with the aspect of its half.
  EXPECT_NEAR(views->eyes[0].projection[1][1] / views->eyes[0].projection[0][0], 640.0f / 720, 1e-4);
}

TEST_F(EyeViewsTest, TheHeadLockedPictureStandsStraightAheadCoveringItsShareOfTheView) {
  const std::optional<engine::EyeViews> views = engine::HeadsetViews(*engine.scenes().active(), {1280, 720}, 0.064f);
  ASSERT_TRUE(views);
  const glm::mat4 placement = engine::HeadLockedPlacement(views->centre, 2, 0.5f, 0.8f);
  const glm::vec3 centre(placement * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(glm::distance(centre, glm::vec3(3, 2, 3)), 0, 1e-4) << "2 m ahead";
  // The picture spans -0.5 to 0.5 in its own space, so this is the middle of its top edge and the
  // next point the middle of its side.
  const glm::vec2 top = OnScreen(views->centre, glm::vec3(placement * glm::vec4(0, 0.5f, 0, 1)));
  const glm::vec2 side = OnScreen(views->centre, glm::vec3(placement * glm::vec4(0.5f, 0, 0, 1)));
  EXPECT_NEAR(top.y, 0.5f, 1e-4) << "half the view's height";
  // Scaling by the 640 x 720 of one eye's half turns screen shares into pixels: side.x should be
  // 0.45, and 0.45 * 640 / (0.5 * 720) = 288 / 360 = 0.8.
  EXPECT_NEAR(side.x * 640 / (top.y * 720), 0.8f, 1e-3) << "the picture's own aspect";
}

TEST_F(EyeViewsTest, NoCameraNoViews) {
  // Replaces the scene from SetUp as the active one, leaving no camera to derive views from.
  Load([](engine::Scene&) {}, "Empty");
  EXPECT_FALSE(engine::HeadsetViews(*engine.scenes().active(), {1280, 720}, 0.064f));
}

}  // namespace
}  // namespace murk::testing
