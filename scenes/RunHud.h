#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

class Player;

// The run's on-screen objects, named after the run controller's fields so scripts find them:
// timerText, detectionEyeBar, detectionEye, deathNote, scoreText, failPanel, PausePanel, endEye,
// hearWarning, runButton, debugText, and the end screen the "End" trigger shows.
struct RunHudActions {
  std::function<void(const std::string&)> loadScene;  // the controls' scene changes
  std::function<void()> resume;                      // the pause panel's resume control
  std::string retryScene;                            // what "try again" reloads
};

engine::SceneObject& BuildRunHud(engine::Scene& scene, const RunHudActions& actions);
// Points the controller's scene references at the hud's objects.
void WireRunHud(engine::SceneObject& hud, Player& player);

}  // namespace murk
