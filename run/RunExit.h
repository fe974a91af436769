#pragma once

#include <cstddef>
#include <optional>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Scoring.h"
#include "progress/TrophyAwards.h"
#include "controls/Cursor.h"
#include "progress/Difficulty.h"
#include "run/RunController.h"

// The exit's steps and the win, shared by both run controllers (see run/RunLoss.h).
namespace murk {

inline constexpr float kExitSightRange = 20;
inline constexpr float kSightRayLength = 100;
inline constexpr engine::LayerMask kExitLayerMask = engine::LayerBit(9);
inline constexpr float kViewRingInner = 2;
inline constexpr float kViewRingOuter = 5;
inline constexpr float kReachDistance = 1.25f;
inline constexpr double kViewCheckSeconds = 30;

inline std::nullopt_t Unplaced(const engine::Scene& scene) {
  scene.engine().log().Error("run: the scene gives no exit or no exit spawn point");
  return std::nullopt;
}

// The exit's placing: one of `exits` and, independently, one of `exitSpawnPoints`, both drawn
// uniformly; the exit stands exactly on the point. Gives the point's index, or none (with an engine
// error) when the scene gives no exit or no point.
template <RunController Run>
std::optional<std::size_t> PlaceExit(Run& run) {
  engine::Random& random = run.scene().engine().random();
  if (run.exits.empty() || run.exitSpawnPoints.empty()) return Unplaced(run.scene());
  const auto& chosen = random.Pick<engine::Ref<engine::SceneObject>>(run.exits);
  const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(run.exitSpawnPoints.size())));
  if (!chosen || !run.exitSpawnPoints[index]) return Unplaced(run.scene());
  run.exitSpawn = run.exitSpawnPoints[index];
  engine::SceneObject& placed = run.scene().Instantiate(*chosen, run.exitSpawn->position(), run.exitSpawn->rotation());
  run.exit = placed;
  run.exitRenderer = placed.GetInChildren<engine::VisibleBody>();
  return index;
}

// Whether the sight ray from `eye` along its facing meets the exit's layer within its reach.
inline bool ExitInSight(const engine::SceneObject& eye) {
  const auto* physics = eye.scene().findSystem<engine::PhysicsWorld>();
  return physics && physics->RayCast(eye.position(), eye.forward(), kSightRayLength, kExitLayerMask);
}

template <RunController Run>
float DistanceToExit(const Run& run) {
  return glm::distance(run.object().position(), run.exitSpawn->position());
}

// The frame step's watch over the exit: sighted from `eye` (the body, or the camera) within 20
// units of the controller, lost from sight, the view-check ring between 2 and 5 units entered and
// left, and reached within 1.25 units, which wins through the controller's SaveAndSendScore.
template <RunController Run>
void WatchExit(Run& run, const engine::SceneObject& eye) {
  const bool placed = run.exit && run.exitSpawn;
  if (placed && DistanceToExit(run) < kExitSightRange && run.exitRenderer && ExitInSight(eye) && !run.exitSeen) {
    if (run.detectionEye) run.detectionEye->picture = run.seen;
    if (run.endEye) run.endEye->SetActive(true);
    run.exitSeen = true;
  }
  if (run.exitRenderer && !ExitInSight(eye) && run.exitSeen) {
    if (run.detectionEye) run.detectionEye->picture = run.unseenLol;
    if (run.endEye) run.endEye->SetActive(false);
    run.exitSeen = false;
  }
  if (!placed) return;
  const float distance = DistanceToExit(run);
  if (distance < kViewRingOuter && distance > kViewRingInner && !run.checkingView)
    run.checkingViewIE = run.StartRoutine(run.CheckingView());
  if ((distance > kViewRingOuter || distance < kViewRingInner) && run.checkingView) {
    run.checkingViewIE.Stop();
    run.checkingView = false;
  }
  if (DistanceToExit(run) < kReachDistance && !run.ended) run.SaveAndSendScore();
}

// The view check: 30 seconds in the ring award "CheckingView" by the unlock-or-defer rule. It
// leaves `checkingView` set and does not look at `ended`.
template <RunController Run>
engine::Routine ViewCheck(Run& run, Host& host) {
  run.checkingView = true;
  co_await engine::GameSeconds(kViewCheckSeconds);
  if (!IsSet(host.prefs, trophies::kCheckingView.flag))
    UnlockOrDefer(host, trophies::kCheckingView, run.connected, run.warning);
}

// The win's first steps: the body stops, the run is over, "End" plays the end animation, and the
// cursor is freed on every platform.
template <RunController Run>
void EndInWin(Run& run) {
  if (run.thisController) run.thisController->SetEnabled(false);
  run.ended = true;
  if (run.endAnimation) run.endAnimation->SetTrigger("End");
  FreeCursor(run.scene().engine().input());
}

// The win's scoring: the time left times the mode's factor for the difficulty, shown after
// "Score: ", kept when best, and submitted with the win trophies once the portal answers.
template <RunController Run>
void ScoreWin(Run& run, Host& host, const ModeScoring& mode) {
  if (IsTimedDifficulty(run.difficulty))
    run.scoreButPleaseDontHack = ScoreFor(run.timerTime, mode.factors[static_cast<std::size_t>(run.difficulty - 1)]);
  if (run.scoreText) run.scoreText->text = "Score: " + std::to_string(run.scoreButPleaseDontHack);
  StoreAndSubmitScore(host, mode, run.scoreButPleaseDontHack, run.timerTime, run.warning);
}

}  // namespace murk
