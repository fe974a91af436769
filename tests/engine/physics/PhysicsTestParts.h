#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace murk::testing {

// Walks its object's mover at a set velocity every physics step, falling under the world's gravity
// until it stands on something.
class Walker : public engine::Cloneable<Walker, engine::Behaviour> {
 public:
  explicit Walker(glm::vec3 velocity, bool falls = false)
      : Cloneable(engine::kEveryPhysicsStep), velocity(velocity), falls_(falls) {}

  void EveryPhysicsStep() override {
    auto& mover = *object().Get<engine::CharacterMover>();
    const float step = clock().frameTime();
    if (falls_)
      fallSpeed_ = mover.grounded() ? 0 : fallSpeed_ + scene().system<engine::PhysicsWorld>().gravity().y * step;
    mover.Move((velocity + glm::vec3(0, fallSpeed_, 0)) * step);
    if (afterMove) afterMove(mover);
  }

  glm::vec3 velocity;
  std::function<void(const engine::CharacterMover&)> afterMove;

 private:
  bool falls_;
  float fallSpeed_ = 0;
};

// Notes every contact as "<this object><-<other object>"; runs `onContact` after noting it.
class ContactNotes : public engine::Cloneable<ContactNotes, engine::Behaviour> {
 public:
  explicit ContactNotes(std::vector<std::string>& notes) : notes_(&notes) {}
  void OnContact(engine::SceneObject& other) override {
    notes_->push_back(object().name() + "<-" + other.name());
    if (onContact) onContact(other);
  }
  std::function<void(engine::SceneObject&)> onContact;

 private:
  std::vector<std::string>* notes_;
};

}  // namespace murk::testing
