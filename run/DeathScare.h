#pragma once

#include <string_view>

#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace murk {

// On the fail panel: the moment of a death lands before the panel is read. As the panel shows, the
// face of the creature whose body stands in the scene (the tall one's when none does) fills the
// screen and lunges for a fraction of a second, then a flash fades into the panel. The loss, its
// steps and its death sound stay the run's own; this only draws over them, and the panel's controls
// answer all along.
class DeathScare : public engine::Cloneable<DeathScare, engine::Behaviour> {
 public:
  static constexpr double kFaceSeconds = 0.45;
  static constexpr double kFlashSeconds = 0.5;

  // Set up in the scene: both over the whole screen, hidden until a death.
  engine::Ref<engine::SceneObject> face;   // a black backing with the face's picture in a child
  engine::Ref<engine::SceneObject> flash;  // a panel whose colour fades

  void OnEnabled() override;
  std::string_view kind() const override { return "DeathScare"; }

 private:
  engine::Routine Play();

  engine::RoutineHandle playing_;
};

}  // namespace murk
