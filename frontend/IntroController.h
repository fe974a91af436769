#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"

namespace murk {

struct Host;

// Opens a run scene: plays the intro through its own view while the player's object is off, then
// hands over to the player. The intro plays once per start from the menu ("Intro" 0), never in a
// scene whose name holds "VR".
class IntroController : public engine::Cloneable<IntroController, engine::Behaviour> {
 public:
  static constexpr double kIntroSeconds = 35;

  explicit IntroController(Host& host) : host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::Animator> thisAnimator;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> intro;
  engine::Ref<engine::Part> thisListener;  // the intro view's listener, where the view has one of its own
  engine::Ref<engine::Camera> thisCamera;
  engine::Ref<engine::Behaviour> thisRP;
  engine::Ref<engine::Label> tutText1;
  engine::Ref<engine::Label> tutText2;
  engine::Ref<engine::SceneObject> effect;

  engine::RoutineHandle introWait;

  // Once, as the scene starts: plays the intro, or hands over at once.
  void OnStart() override;
  // Ends the intro: the intro's view goes and the player's object comes on. The intro timer and
  // the skip control call it.
  void Skip();

  std::string_view kind() const override { return "IntroController"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  engine::Routine IntroWait();
  void RemoveIntroView();

  Host* host_;
};

}  // namespace murk
