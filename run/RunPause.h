#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "controls/Cursor.h"
#include "run/RunController.h"

// Pausing and leaving, shared by both run controllers (see run/RunLoss.h).
namespace murk {

// Pause: the body stops, game time stands still, the cursor is freed. Resume: the reverse. Once the
// run has ended there is nothing to pause, and resuming only lets time run again: the body of a
// dead or winning player never moves again and the cursor stays free for the end's panels.
template <RunController Run>
void TogglePause(Run& run, Host& host) {
  engine::EngineState& engine = run.scene().engine();
  if (run.paused) {
    if (!run.ended) {
      if (run.thisController) run.thisController->SetEnabled(true);
      LockCursorUnlessAndroid(host.app, engine.input());
    }
    engine.clock().SetTimeScale(1);
    run.paused = false;
  } else if (!run.ended) {
    if (run.thisController) run.thisController->SetEnabled(false);
    engine.clock().SetTimeScale(0);
    FreeCursorUnlessAndroid(host.app, engine.input());
    run.paused = true;
  }
}

// Pauses and shows PausePanel, as the "Pause" input and an on-screen pause control do; it never
// resumes, and an ended run has nothing to pause.
template <RunController Run>
void PauseWithPanel(Run& run) {
  if (run.paused || run.ended) return;
  run.ResumeOrPause();
  if (run.PausePanel) run.PausePanel->SetActive(true);
}

// The "Pause" input released, or the window lost the focus or was hidden (nobody is watching the
// run): pauses and shows PausePanel; it never resumes, not even when the window comes back. The
// controllers look at it after the checks that may end the run, so a release in the frame the run
// ends opens no pause over the fail or end screen.
template <RunController Run>
void PauseWhenAsked(Run& run) {
  const engine::Input& input = run.scene().engine().input();
  if (input.GetButtonUp("Pause") || input.focusLost()) PauseWithPanel(run);
}

// Leaving the run: game time runs again (the scale is shared by every scene), then the scene loads.
inline void LeaveRunFor(engine::EngineState& engine, const std::string& sceneName) {
  engine.clock().SetTimeScale(1);
  engine.scenes().RequestLoad(sceneName);
}

}  // namespace murk
