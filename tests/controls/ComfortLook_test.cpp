/*
 * Checks that two stored comfort settings reach the sceneries' flicker depth and the post effect's
 * strength, and that the settings are read again only after a change. The fixture puts a counting
 * store into the Host that the scene's ComfortLook is given. The tests build the scene, write
 * through the store's public setters, step a frame and compare what the scene shows. Because a
 * write shows only once a frame has passed, each change is followed by a step before anything is
 * compared.
 */
#include <gtest/gtest.h>

#include "controls/ComfortLook.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Scenery.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/memory/MemoryPrefs.h"
#include "progress/Keys.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace murk::testing {
namespace {

// A store in memory that counts the reads it answers.
class CountedPrefs final : public Prefs {
 public:
  mutable int reads = 0;

  // The getters are const, so the counter they raise is mutable. All five read overrides go
  // through here, so a HasKey or a List counts as a read just like a value; the write overrides
  // below leave the count alone.
  template <typename Read>
  auto Counted(Read read) const {
    ++reads;
    return read();
  }
  std::int32_t GetInt(std::string_view key) const override { return Counted([&] { return values_.GetInt(key); }); }
  float GetFloat(std::string_view key) const override { return Counted([&] { return values_.GetFloat(key); }); }
  std::string GetString(std::string_view key) const override { return Counted([&] { return values_.GetString(key); }); }
  bool HasKey(std::string_view key) const override { return Counted([&] { return values_.HasKey(key); }); }
  std::vector<PrefEntry> List() const override { return Counted([&] { return values_.List(); }); }

 private:
  void WriteInt(std::string_view key, std::int32_t value) override { values_.SetInt(key, value); }
  void WriteFloat(std::string_view key, float value) override { values_.SetFloat(key, value); }
  void WriteString(std::string_view key, std::string_view value) override { values_.SetString(key, value); }
  void EraseAll() override { values_.DeleteAll(); }
  MemoryPrefs values_;
};

class ComfortLookTest : public EngineFixture {
 protected:
  // Two sceneries and an after-treatment, as the builders make them, and the scene's ComfortLook.
  void Build() {
    Load([this](engine::Scene& scene) {
      for (const char* name : {"near", "far"}) sceneries.push_back(&scene.Create(name).Add<engine::Scenery>());
      effect = &scene.Create("effect").Add<engine::PostEffect>();
      scene.Create("ComfortLook").Add<ComfortLook>(host);
    });
    // One frame and no more, so the values compared straight after Build are those of the first
    // frame.
    Frames(1);
  }
  void ExpectShown(float depth, float strength) {
    for (const engine::Scenery* scenery : sceneries) EXPECT_EQ(scenery->flickerDepth, depth);
    EXPECT_EQ(effect->strength, strength);
  }

  TestHost base;
  CountedPrefs prefs;
  // Declared after base and prefs, since its initialiser uses both and members are constructed in
  // the order of declaration.
  Host host{base.app, prefs, base.portal, base.web, base.vr};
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
    prefs.SetInt(keys::kSoftFlicker, c.softFlicker);
    prefs.SetInt(keys::kSoftScreenEffects, c.softScreen);
    // Build appends to the list, so the pointers from the round before, which belong to the scene
    // then loaded, have to go first. The effect pointer is simply overwritten.
    sceneries.clear();
    Build();
    ExpectShown(c.depth, c.strength);
  }
}

TEST_F(ComfortLookTest, AChangeInTheMiddleOfTheSceneShowsInTheNextFrame) {
  Build();
  prefs.SetInt(keys::kSoftFlicker, 1);
  prefs.SetInt(keys::kSoftScreenEffects, 1);
  Frames(1);
  ExpectShown(ComfortLook::kSoftFlickerDepth, ComfortLook::kSoftScreenStrength);
  prefs.DeleteAll();  // erase-all: the settings as made
  Frames(1);
  ExpectShown(1, 1);
}

TEST_F(ComfortLookTest, TheStoreIsReadOnlyInTheFrameAfterAChange) {
  Build();
  // Building the scene may read the store, so counting starts after it.
  prefs.reads = 0;
  Frames(10);
  EXPECT_EQ(prefs.reads, 0) << "nothing changed";
  prefs.SetInt(keys::kSoftFlicker, 1);
  Frames(1);
  EXPECT_GT(prefs.reads, 0);
  // Reads in the frame after the change are expected. Cleared again, the count shows that they do
  // not go on in the ten frames that follow.
  prefs.reads = 0;
  Frames(10);
  EXPECT_EQ(prefs.reads, 0);
  ExpectShown(ComfortLook::kSoftFlickerDepth, 1);
}

}  // namespace
}  // namespace murk::testing

