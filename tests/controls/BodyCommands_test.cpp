/*
 * Feeds text commands to a whole game and checks what they do to the player's body and camera. The
 * fixture registers a scene with a floor and the rig-built player, and the command "scene
 * BodyTest" has to run before player(), heading() or pitch() has an object to read. The tests step
 * the game between a placing or input command and its check, so they see the state that a frame
 * leaves behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/PlayerRig.h"
#include "support/GameHarness.h"

namespace murk::testing {
namespace {

using Lines = std::vector<std::string>;

class BodyCommandsTest : public ::testing::Test {
 protected:
  BodyCommandsTest() {
    game().engine().scenes().Register("BodyTest", [this](engine::Scene& scene) {
      scene.system<engine::PhysicsWorld>().AddStaticBox({0, -0.5f, 0}, {50, 0.5f, 50});
      BuildPlayer(scene, game().host(), {0, 0.9f, 0}, 0);
    });
  }
  Game& game() { return harness.game(); }
  engine::SceneObject& player() { return *game().engine().scenes().active()->Find("Player"); }
  float heading() { return HeadingOf(player().rotation()); }
  float pitch() { return PitchOf(player().Find("CameraRig/MainCamera")->localRotation()); }
  // The verdict is the last line printed. Searching from position 0 matches only at the start, so
  // "error: " further along does not count, and a command that prints nothing has succeeded.
  bool Failed(const std::string& line) {
    const auto printed = harness.RunLine(line);
    return !printed.empty() && printed.back().rfind("error: ", 0) == 0;
  }

  GameHarness harness;
};

TEST_F(BodyCommandsTest, TeleportAndLookPlaceTheBodyAndTheCamera) {
  EXPECT_TRUE(Failed("teleport 1 2 3")) << "no player yet";
  harness.Run(Lines{"scene BodyTest", "teleport 2 0.9 -3 90 30", "frames 1"});
  EXPECT_NEAR(player().position().x, 2, 1e-3);
  EXPECT_NEAR(player().position().z, -3, 1e-3);
  EXPECT_NEAR(heading(), 90, 1e-3);
  EXPECT_NEAR(pitch(), 30, 1e-3);
  harness.Run(Lines{"look -45 -10", "frames 1"});
  EXPECT_NEAR(heading(), -45, 1e-3);
  EXPECT_NEAR(pitch(), -10, 1e-3);
  harness.Run(Lines{"teleport 0 0.9 0 10", "frames 1"});
  EXPECT_NEAR(heading(), 10, 1e-3);
  EXPECT_NEAR(pitch(), -10, 1e-3) << "the pitch stays when not given";
  harness.Run(Lines{"look 0 200", "frames 1"});
  EXPECT_NEAR(pitch(), 90, 1e-3) << "held at the limit";
}

TEST_F(BodyCommandsTest, InputCommandsDriveTheBody) {
  harness.Run(Lines{"scene BodyTest", "frames 1", "mouse 10 0", "frames 1"});
  // Ten pixels make one unit of mouse motion, and with no stored sensitivity a unit turns two
  // degrees.
  EXPECT_NEAR(heading(), 2, 1e-3);
  harness.Run(Lines{"look 0 0", "press Run", "axis Vertical 1", "run 1"});
  // Forward is -Z at heading 0, and the bound sits half a metre short of the full 4.
  EXPECT_LT(player().position().z, -3.5f) << "ran forward at 4 a second";
  harness.Run(Lines{"release Run", "axis Vertical 0"});
  const std::string state = harness.Run("state").back();
  for (const char* field : {"\"m_WalkSpeed\"", "\"m_RunSpeed\"", "\"heading\"", "\"pitch\"", "\"grounded\"",
                            "\"velocity\"", "\"fieldOfView\""})
    EXPECT_NE(state.find(field), std::string::npos) << field;
}

TEST_F(BodyCommandsTest, BadNamesAndFingersAreErrors) {
  harness.Run("scene BodyTest");
  for (const char* line : {"press Jump", "axis Nope 1", "axis Vertical much", "touch move 3 1 1", "touch tap 1 1 1",
                           "teleport 1 2", "look 10"})
    EXPECT_TRUE(Failed(line)) << line;
  // Finger 3 is not down yet, so this is taken; the same command again is refused while the finger
  // is held.
  EXPECT_FALSE(Failed("touch down 3 1 1"));
  EXPECT_TRUE(Failed("touch down 3 1 1"));
  EXPECT_FALSE(Failed("touch up 3 1 1"));
  EXPECT_FALSE(Failed("axis \"Mouse X\" 0.5"));
}

}  // namespace
}  // namespace murk::testing
