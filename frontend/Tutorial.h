#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"

namespace murk {

struct Host;

// A tutorial scene's controller: applies the effects and music settings, and goes back to the
// menu, drawn flat, after a minute or at the return control; the player sees the time left.
class Tutorial : public engine::Cloneable<Tutorial, engine::Behaviour> {
 public:
  static constexpr double kTutorialSeconds = 60;

  explicit Tutorial(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::SceneObject> loadPanel;
  engine::Ref<engine::SceneObject> effect;
  engine::Ref<engine::AudioSource> source;
  // Our own: "Back to the menu in N s", whole seconds rounded up, on the game clock as the timer.
  engine::Ref<engine::Label> timeLeftText;

  // Once, as the scene starts: the tutorial's timer.
  void OnStart() override;
  void EveryFrame() override;
  // Shows the loading panel, turns the VR display off and loads the menu; the return control calls it too.
  void LoadMenu();

  std::string_view kind() const override { return "Tutorial"; }

 private:
  engine::Routine StartUp();

  Host* host_;
  double startedAt_ = 0;
};

}  // namespace murk
