#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Part.h"

namespace engine {

// An animation controller driven by named triggers ("End", "Skip"). What a trigger plays is scene
// data: the scene hangs its reactions on the trigger's name.
class Animator : public Cloneable<Animator> {
 public:
  using Reaction = std::function<void()>;

  void SetTrigger(const std::string& name);
  void OnTrigger(std::string name, Reaction reaction) { reactions_.push_back({std::move(name), std::move(reaction)}); }
  const std::vector<std::string>& fired() const { return fired_; }

  std::string_view kind() const override { return "Animator"; }
  void Describe(StateWriter& out) const override;

 private:
  struct Named {
    std::string trigger;
    Reaction reaction;
  };
  std::vector<Named> reactions_;
  std::vector<std::string> fired_;
};

}  // namespace engine
