/*
 * Checks the captions computed from the sounds playing in a scene: their direction, ground
 * distance, text and fading. Build places a listener and one captioned source, a test plays a clip
 * and steps a frame, and Heard works out the captions afresh from the scene as it stands. Build
 * has to come before Heard, which uses the listener it sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/LookAngles.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "frontend/LiveCaptions.h"
#include "support/EngineFixture.h"

namespace murk::testing {
namespace {

// A listener at the origin, turned to `heading` and looking down a little, and one captioned
// creature sound at `at`.
class LiveCaptionsTest : public EngineFixture {
 protected:
  engine::AudioSource& Build(float heading, glm::vec3 at) {
    engine::Scene& scene = Load([&](engine::Scene& built) {
      engine::SceneObject& ear = built.Create("Ear");
      // Pitch is applied before yaw, so the downward tilt stays about the listener's own side axis
      // whatever the heading. The tilt must not change any direction the tests expect.
      ear.SetLocalRotation(YawRotation(heading) * PitchRotation(-20));
      ear.Add<engine::Camera>().isMain = true;
      engine::SceneObject& voice = built.Create("Voice");
      voice.SetLocalPosition(at);
      // The reach that the second test probes from both sides, at 39.5 and at 41.
      voice.Add<engine::AudioSource>().farDistance = 40;
      voice.Add<SoundCaption>(CaptionKind::CreatureScare);
    });
    listener = scene.Find("Ear");
    return *scene.Find("Voice")->Get<engine::AudioSource>();
  }
  std::vector<LiveCaption> Heard() { return FindLiveCaptions(*engine.scenes().active(), *listener); }

  engine::SceneObject* listener = nullptr;
};

// Heading 0 looks along -z and 90 along +x. The expected angle is relative to the heading,
// positive to the right.
struct Way {
  float heading;
  glm::vec3 at;
  const char* direction;
  float angle;
};

TEST_F(LiveCaptionsTest, ACaptionPointsTheWayItsSoundComesFrom) {
  // To get an angle, take the sound's bearing from -z, subtract the heading and wrap. Facing -90
  // with the sound at +z gives 180 + 90 = 270, which wraps to -90, left. The diagonals show that
  // 45 still counts as ahead and -135 as behind.
  const Way ways[] = {
      {0, {0, 1, -5}, "ahead", 0},      {0, {5, 0, 0}, "right", 90},    {0, {-5, 2, 0}, "left", -90},
      {0, {0, 0, 5}, "behind", 180},    {0, {4, 0, -4}, "ahead", 45},   {0, {-3, 0, 3}, "behind", -135},
      {90, {5, 0, 0}, "ahead", 0},      {90, {0, 0, -5}, "left", -90},  {-90, {0, 0, 5}, "left", -90},
      {180, {0, 0, -5}, "behind", 180}, {180, {-5, 0, 0}, "right", 90},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE("facing " + std::to_string(way.heading) + ", the sound " + std::string(way.direction));
    Build(way.heading, way.at).PlayOneShot({"scary1", 3});
    Frames(1);
    const std::vector<LiveCaption> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(DirectionOf(heard[0]), way.direction);
    // Straight behind reads as 180 or -180 alike.
    EXPECT_NEAR(std::remainder(heard[0].angle - way.angle, 360.0f), 0, 0.01f);
    // Height is left out: the sound at (0, 1, -5) is 5 away.
    EXPECT_NEAR(heard[0].distance, glm::length(glm::vec2(way.at.x, way.at.z)), 1e-4);
    EXPECT_EQ(heard[0].text, "A shriek");
  }
}

TEST_F(LiveCaptionsTest, OnlyASoundHeardNowHasACaptionAndItFadesAsItEnds) {
  engine::AudioSource& voice = Build(0, {3, 0, 0});
  Frames(1);
  EXPECT_TRUE(Heard().empty()) << "nothing plays";
  voice.PlayOneShot({"scary1", 1});
  Frames(1);
  ASSERT_EQ(Heard().size(), 1u);
  const float loud = Heard()[0].opacity;
  // 46 of the clip's 60 frames have now run; 20 more take it past its end.
  Frames(45);
  ASSERT_EQ(Heard().size(), 1u);
  EXPECT_LT(Heard()[0].opacity, loud * 0.5f) << "near its end";
  Frames(20);
  EXPECT_TRUE(Heard().empty()) << "over";

  // Just inside the reach and again one frame into the clip, so the lower opacity comes from
  // distance alone.
  voice.object().SetLocalPosition({0, 0, -39.5f});
  voice.PlayOneShot({"scary1", 1});
  Frames(1);
  ASSERT_EQ(Heard().size(), 1u);
  EXPECT_LT(Heard()[0].opacity, loud);
  voice.object().SetLocalPosition({0, 0, -41});
  Frames(1);
  EXPECT_TRUE(Heard().empty()) << "beyond the sound's reach";
  // Back within reach with the clip still young, so the silence can only come from the disabled
  // source.
  voice.object().SetLocalPosition({0, 0, -5});
  voice.SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Heard().empty()) << "a source gone silent";
}

}  // namespace
}  // namespace murk::testing
