#pragma once

#include "controls/InputRouter.h"
#include "controls/StoredTouchInput.h"
#include "engine/core/StateWriter.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "run/RunController.h"

// The start of a run and the session check, shared by both run controllers (see run/RunLoss.h).
namespace murk {

inline constexpr const char* kDifficultyWarning =
    "There was a problem loading the difficulty settings; It's set to Medium by default...";
inline constexpr double kSessionCheckDelay = 4;

// Four seconds in, the run asks whether a user is signed in; any answer sets `connected`. The
// answer may come after the run's scene is gone; it then has no run to tell.
template <RunController Run>
engine::Routine SessionCheck(Run& run, Host& host) {
  co_await engine::GameSeconds(kSessionCheckDelay);
  engine::Ref<Run> self(&run);
  host.portal.PortalCheckSession([self, &host](PortalAnswer answer) {
    host.app.Log(answer ? "Connected" : "Not Connected");
    if (Run* alive = self.get()) alive->connected = answer.has_value();
  });
}

// The run's state as `state` shows it, the same for either controller.
template <RunController Run>
void DescribeRun(const Run& run, engine::StateWriter& out) {
  out.Field("timerTime", run.timerTime);
  out.Field("difficulty", run.difficulty);
  out.Field("ended", run.ended);
  out.Field("paused", run.paused);
  out.Field("enemySeen", run.enemySeen);
  out.Field("exitSeen", run.exitSeen);
  out.Field("checkingView", run.checkingView);
  out.Field("connected", run.connected);
  out.Field("scoreButPleaseDontHack", run.scoreButPleaseDontHack);
  out.Field("temp", static_cast<bool>(run.temp));
  out.Field("tempRenderer", static_cast<bool>(run.tempRenderer));
  out.Field("exit", static_cast<bool>(run.exit));
}

}  // namespace murk
