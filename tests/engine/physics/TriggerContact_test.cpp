/*
 * Walks a player through trigger boxes and checks which contacts are noted, in what order and how
 * often. The player and the sensors write to one shared list, so a test reads both sides of a
 * contact from it. Tests set velocities or switch volumes, then run a fixed number of frames to
 * bring the player to a known place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CharacterMover;
using engine::Collider;
using engine::Scene;
using engine::SceneObject;
using murk::testing::ContactNotes;
using murk::testing::Walker;
using Notes = std::vector<std::string>;

// At 5 units a second one step covers 0.1 units, so 20 frames make 2 units.
constexpr double kStep = 0.02;

class TriggerContactTest : public murk::testing::EngineFixture {
 protected:
  // A player walking along -Z from the origin, noting what it enters.
  Walker& Player(Scene& scene, glm::vec3 velocity) {
    SceneObject& player = scene.Create("Player");
    // The Walker dereferences the object's mover on every physics step, so the mover has to be
    // there before the first one.
    player.Add<CharacterMover>(0.4f, 1.8f);
    player.Add<ContactNotes>(notes);
    return player.Add<Walker>(velocity);
  }
  // A trigger box of half size 0.5 at `position` that notes who enters it.
  ContactNotes& Sensor(Scene& scene, const std::string& name, glm::vec3 position, int layer = 0) {
    SceneObject& sensor = scene.Create(name);
    sensor.SetPosition(position);
    sensor.Add<Collider>(glm::vec3(0.5f), glm::vec3(0), layer, true);
    return sensor.Add<ContactNotes>(notes);
  }

  Notes notes;
};

TEST_F(TriggerContactTest, EachEntryIsToldOnceToBothSides) {
  Walker* walker = nullptr;
  Load([&](Scene& scene) {
    walker = &Player(scene, {0, 0, -5});
    Sensor(scene, "Door", {0, 0, -3});
  });
  Frames(20, kStep);  // 2 units: not there yet
  EXPECT_TRUE(notes.empty());
  Frames(10, kStep);  // into the volume and standing in it
  EXPECT_EQ(notes, (Notes{"Door<-Player", "Player<-Door"}));
  walker->velocity = {};
  Frames(50, kStep);
  EXPECT_EQ(notes.size(), 2u) << "standing inside is no new entry";

  walker->velocity = {0, 0, -5};
  // Four units take the player from about z -3 to -7, well clear of the volume, so coming back
  // counts as a new entry.
  Frames(40, kStep);  // out the far side
  walker->velocity = {0, 0, 5};
  Frames(40, kStep);  // back in
  EXPECT_EQ(notes, (Notes{"Door<-Player", "Player<-Door", "Door<-Player", "Player<-Door"}));
}

TEST_F(TriggerContactTest, OnlyLayersTheMoverCollidesWithAreEntered) {
  Load([&](Scene& scene) {
    // Clears only layer 4's bit: the player passes through Hidden on the way and is told of Seen
    // alone.
    Player(scene, {0, 0, -5}).object().Get<CharacterMover>()->collidesWith = ~engine::LayerBit(4);
    Sensor(scene, "Hidden", {0, 0, -3}, 4);
    Sensor(scene, "Seen", {0, 0, -6}, 5);
  });
  Frames(60, kStep);
  EXPECT_EQ(notes, (Notes{"Seen<-Player", "Player<-Seen"}));
}

TEST_F(TriggerContactTest, SwitchingVolumesOffDuringContactIsSafe) {
  ContactNotes* first = nullptr;
  ContactNotes* second = nullptr;
  Load([&](Scene& scene) {
    Player(scene, {0, 0, -5});
    // Two volumes entered in the same step; whichever is told first switches the other off and goes.
    first = &Sensor(scene, "First", {0, 0, -3});
    second = &Sensor(scene, "Second", {0, 0, -3});
  });
  // Each callback disables the other volume and destroys its own, so the test holds whichever is
  // told first.
  first->onContact = [&](SceneObject&) {
    second->object().Get<Collider>()->SetEnabled(false);
    first->object().Destroy();
  };
  second->onContact = [&](SceneObject&) {
    first->object().Get<Collider>()->SetEnabled(false);
    second->object().Destroy();
  };
  Frames(60, kStep);
  ASSERT_EQ(notes.size(), 2u);
  // If notes[0] is "First<-Player", the part before '<' is "First" and notes[1] must be
  // "Player<-First": the player is still told, although that volume destroyed itself in its
  // callback.
  EXPECT_EQ(notes[1], "Player<-" + notes[0].substr(0, notes[0].find('<')));
}

TEST_F(TriggerContactTest, AVolumeSwitchedBackOnAroundTheMoverIsEnteredAgain) {
  Collider* door = nullptr;
  Load([&](Scene& scene) {
    Player(scene, {0, 0, 0});
    // The door carries no ContactNotes, so only the player's side shows up. The player stands
    // inside from the start, which counts as an entry.
    door = &scene.Create("Door").Add<Collider>(glm::vec3(1), glm::vec3(0), 0, true);
  });
  Frames(3, kStep);
  EXPECT_EQ(notes, Notes{"Player<-Door"});
  door->SetEnabled(false);
  // These frames let physics steps run without the volume, so that switching it on again is a
  // fresh entry.
  Frames(3, kStep);
  door->SetEnabled(true);
  Frames(3, kStep);
  EXPECT_EQ(notes, (Notes{"Player<-Door", "Player<-Door"}));
}

}  // namespace
