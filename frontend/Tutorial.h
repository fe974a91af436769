#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace murk {

struct Host;

// A tutorial scene's controller: applies the effects and music settings, and goes back to the
// menu, drawn flat, after a minute or at the return control.
class Tutorial : public engine::Cloneable<Tutorial, engine::Behaviour> {
 public:
  static constexpr double kTutorialSeconds = 60;

  explicit Tutorial(Host& host) : host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::SceneObject> loadPanel;
  engine::Ref<engine::SceneObject> effect;
  engine::Ref<engine::AudioSource> source;

  // Once, as the scene starts: the tutorial's timer.
  void OnStart() override;
  // Shows the loading panel, turns the VR display off and loads the menu; the return control calls it too.
  void LoadMenu();

  std::string_view kind() const override { return "Tutorial"; }

 private:
  engine::Routine StartUp();

  Host* host_;
};

}  // namespace murk
