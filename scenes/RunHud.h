#pragma once

#include <functional>
#include <string>

#include "controls/FirstPersonController.h"
#include "controls/TouchHoldButton.h"
#include "controls/TouchLookPad.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ActiveAlong.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "run/RunPause.h"
#include "run/RunController.h"

namespace engine {
class Scene;
}  // namespace engine

namespace murk {

struct Host;

// The run's on-screen objects, named after the run controller's fields so scripts find them:
// timerText, detectionEyeBar, detectionEye, deathNote, scoreText, failPanel, PausePanel, endEye,
// hearWarning, runButton, debugText, and the end screen the "End" trigger shows.
// A deaf-mode hud (`pause` set) has the on-screen pause control "pauseButton" instead of the strike
// warning, the run control and the diagnostic line. On the screen, with `host` given, "touchButtons"
// holds what the touch controls add, shown while they are on: a run control held by a thumb in the
// bottom right corner ("touchRunButton") and, where the hud has no pause control, "touchPauseButton"
// in the top right one.
struct RunHudActions {
  std::function<void(const std::string&)> loadScene;  // the controls' scene changes
  std::function<void()> resume;                      // the pause panel's resume control
  std::string retryScene;                            // what "try again" reloads
  std::function<void()> pause;                       // the pause control's press, if the hud has one
  std::function<void()> touchPause;                  // the touch controls' pause
  Host* host = nullptr;                              // set: the pause panel opens the "More settings" page
};

// With `headUp` (AddHeadUpHolder) the hud is a panel standing before the eyes instead of the screen,
// and its controls are pressed by looking: the pause control low in the middle, each panel's two
// controls one under the other below its text.
engine::SceneObject& BuildRunHud(engine::Scene& scene, const RunHudActions& actions, engine::SceneObject* headUp = nullptr);

// The hud's objects a run controller points at.
struct RunHudParts {
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Image> detectionEye;
  engine::Ref<engine::Gauge> detectionEyeBar;
  engine::Ref<engine::SceneObject> endEye;
  engine::Ref<engine::SceneObject> hearWarning;
  engine::Ref<engine::SceneObject> runButton;
  engine::Ref<engine::Label> debugText;
  engine::Ref<engine::SceneObject> pauseButton;
  engine::Ref<engine::SceneObject> failPanel;
  engine::Ref<engine::Label> deathNote;
  engine::Ref<engine::SceneObject> PausePanel;
  engine::Ref<engine::Label> scoreText;
  engine::Ref<engine::Animator> endAnimation;
};
RunHudParts FindRunHudParts(engine::SceneObject& hud);

// Points either run controller's scene references at the hud's objects; the strike warning, the run
// control, the diagnostic line and the pause control go only to a controller that has them.
template <RunController Run>
void WireRunHud(engine::SceneObject& hud, Run& run) {
  const RunHudParts parts = FindRunHudParts(hud);
  run.timerText = parts.timerText;
  run.detectionEye = parts.detectionEye;
  run.detectionEyeBar = parts.detectionEyeBar;
  run.endEye = parts.endEye;
  run.failPanel = parts.failPanel;
  run.deathNote = parts.deathNote;
  run.PausePanel = parts.PausePanel;
  run.scoreText = parts.scoreText;
  run.endAnimation = parts.endAnimation;
  if constexpr (StrikesFromBehind<Run>) {
    run.hearWarning = parts.hearWarning;
    run.runButton = parts.runButton;
    run.debugText = parts.debugText;
  }
  if constexpr (HasPauseControl<Run>) run.pauseButton = parts.pauseButton;
  run.seen = {"eye_seen"};
  run.unseenLol = {"eye_unseen"};
  run.warning = {"warning"};
}

// The hud of either run controller, wired to it: its controls leave through the controller's
// LoadScene and resume through its ResumeOrPause; it shows once the player is switched on, after the intro.
template <RunController Run>
engine::SceneObject& AddRunHud(engine::Scene& scene, Host& host, Run& run, std::string retryScene,
                               engine::SceneObject* headUp = nullptr) {
  const engine::Ref<Run> controller(run);
  RunHudActions actions{.loadScene = [controller](const std::string& name) {
                          if (controller) controller->LoadScene(name);
                        },
                        .resume = [controller] {
                          if (controller) controller->ResumeOrPause();
                        },
                        .retryScene = std::move(retryScene),
                        .host = &host};
  const auto pause = [controller] {
    if (controller) PauseWithPanel(*controller);
  };
  if constexpr (HasPauseControl<Run>)
    actions.pause = pause;
  else
    actions.touchPause = pause;
  engine::SceneObject& hud = BuildRunHud(scene, actions, headUp);
  WireRunHud(hud, run);
  // Held, an on-screen run control (the one kept in the free mode, the touch controls') makes the body run.
  if (auto* body = run.object().template Get<FirstPersonController>()) {
    if constexpr (StrikesFromBehind<Run>)
      if (run.runButton) body->runControls.emplace_back(run.runButton->template Get<TouchHoldButton>());
    if (engine::SceneObject* touchRun = hud.Find("touchButtons/touchRunButton"))
      body->runControls.emplace_back(touchRun->Get<TouchHoldButton>());
  }
  if (engine::SceneObject* pad = scene.Find("MobileControlRig/LookPad"))
    for (const char* control : {"touchButtons/touchRunButton", "touchButtons/touchPauseButton", "runButton", "pauseButton"})
      if (engine::SceneObject* found = hud.Find(control)) pad->template Get<TouchLookPad>()->clearOf.emplace_back(found);
  hud.SetActive(false);
  run.object().template Add<engine::ActiveAlong>(hud);
  return hud;
}

}  // namespace murk
