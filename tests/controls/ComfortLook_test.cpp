#include <gtest/gtest.h>

#include "controls/ComfortLook.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Scenery.h"
#include "engine/scene/Scene.h"
#include "progress/Keys.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace murk::testing {
namespace {

class ComfortLookTest : public EngineFixture {
 protected:
  // Two sceneries and an after-treatment, as the builders make them, and the scene's ComfortLook.
  void Build() {
    Load([this](engine::Scene& scene) {
      for (const char* name : {"near", "far"}) sceneries.push_back(&scene.Create(name).Add<engine::Scenery>());
      effect = &scene.Create("effect").Add<engine::PostEffect>();
      scene.Create("ComfortLook").Add<ComfortLook>(host.host);
    });
    Frames(1);
  }
  void ExpectShown(float depth, float strength) {
    for (const engine::Scenery* scenery : sceneries) EXPECT_EQ(scenery->flickerDepth, depth);
    EXPECT_EQ(effect->strength, strength);
  }

  TestHost host;
  std::vector<engine::Scenery*> sceneries;
  engine::PostEffect* effect = nullptr;
};

TEST_F(ComfortLookTest, TheStoredSettingsShowFromTheFirstFrame) {
  struct Case {
    int softFlicker, softScreen;
    float depth, strength;
  };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{1, 0, ComfortLook::kSoftFlickerDepth, 1},
                        Case{0, 1, 1, ComfortLook::kSoftScreenStrength}}) {
    host.prefs.SetInt(keys::kSoftFlicker, c.softFlicker);
    host.prefs.SetInt(keys::kSoftScreenEffects, c.softScreen);
    sceneries.clear();
    Build();
    ExpectShown(c.depth, c.strength);
  }
}

TEST_F(ComfortLookTest, AChangeInTheMiddleOfTheSceneShowsInTheNextFrame) {
  Build();
  host.prefs.SetInt(keys::kSoftFlicker, 1);
  host.prefs.SetInt(keys::kSoftScreenEffects, 1);
  Frames(1);
  ExpectShown(ComfortLook::kSoftFlickerDepth, ComfortLook::kSoftScreenStrength);
  host.prefs.DeleteAll();  // erase-all: the settings as made
  Frames(1);
  ExpectShown(1, 1);
}

}  // namespace
}  // namespace murk::testing
