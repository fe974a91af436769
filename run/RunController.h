#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/FirstPersonController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "engine/assets/Clip.h"
#include "engine/assets/Picture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace murk {

// A field of exactly that type (reached through the controller, so `const` and `&` aside).
template <class Reached, class Type>
concept FieldOf = std::same_as<std::remove_cvref_t<Reached>, Type>;

// A handle to a part of that kind or a kind derived from it.
template <class Reached, class Part>
concept HandleTo = requires(const std::remove_cvref_t<Reached>& handle) {
  { handle.get() } -> std::convertible_to<Part*>;
  static_cast<bool>(handle);
};

// What the code that serves both run controllers (the steps in run/, the hud, the templates, the
// console) may reach of one, by the names of the game's design. The two controllers stay classes of
// their own on purpose; a third that lacks any of this is refused where it is first used, by this name.
template <class Run>
concept RunController = std::derived_from<Run, engine::Behaviour> &&
    requires(Run& run, int outcome, const std::string& sceneName) {
  // The body and its sounds.
  { run.thisController } -> HandleTo<engine::Behaviour>;
  { run.thisAudioSource } -> FieldOf<engine::Ref<engine::AudioSource>>;
  { run.scarySounds } -> FieldOf<std::vector<engine::Clip>>;
  { run.deathSounds } -> FieldOf<std::vector<engine::Clip>>;
  { run.scaredSounds } -> FieldOf<std::vector<engine::Clip>>;
  // The creature and the exit: their templates, their places, the creature's drift.
  { run.enemies } -> FieldOf<std::vector<engine::Ref<engine::SceneObject>>>;
  { run.enemySpawnPoints } -> FieldOf<std::vector<engine::Ref<engine::SceneObject>>>;
  { run.exits } -> FieldOf<std::vector<engine::Ref<engine::SceneObject>>>;
  { run.exitSpawnPoints } -> FieldOf<std::vector<engine::Ref<engine::SceneObject>>>;
  { run.enemyMovement } -> FieldOf<engine::Curve>;
  // On screen.
  { run.timerText } -> FieldOf<engine::Ref<engine::Label>>;
  { run.deathNote } -> FieldOf<engine::Ref<engine::Label>>;
  { run.scoreText } -> FieldOf<engine::Ref<engine::Label>>;
  { run.detectionEye } -> FieldOf<engine::Ref<engine::Image>>;
  { run.detectionEyeBar } -> FieldOf<engine::Ref<engine::Gauge>>;
  { run.failPanel } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.PausePanel } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.endEye } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.endAnimation } -> FieldOf<engine::Ref<engine::Animator>>;
  { run.seen } -> FieldOf<engine::Picture>;
  { run.unseenLol } -> FieldOf<engine::Picture>;
  { run.warning } -> FieldOf<engine::Picture>;
  // The run's state: the creature and the exit as they stand.
  { run.temp } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.tempRenderer } -> FieldOf<engine::Ref<engine::VisibleBody>>;
  { run.enemyAudioSource } -> FieldOf<engine::Ref<engine::AudioSource>>;
  { run.exit } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.exitSpawn } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.exitRenderer } -> FieldOf<engine::Ref<engine::VisibleBody>>;
  { run.enemySeenWait } -> FieldOf<engine::RoutineHandle>;
  { run.checkingViewIE } -> FieldOf<engine::RoutineHandle>;
  // The countdown and the run's course.
  { run.timerTime } -> FieldOf<float>;
  { run.timerTimeInt } -> FieldOf<std::int32_t>;
  { run.difficulty } -> FieldOf<std::int32_t>;
  { run.scoreButPleaseDontHack } -> FieldOf<std::int32_t>;
  { run.ended } -> FieldOf<bool>;
  { run.paused } -> FieldOf<bool>;
  { run.enemySeen } -> FieldOf<bool>;
  { run.exitSeen } -> FieldOf<bool>;
  { run.checkingView } -> FieldOf<bool>;
  { run.connected } -> FieldOf<bool>;
  // What the shared steps and the hud call back.
  run.ResumeOrPause();
  run.LoadScene(sceneName);
  run.Appear(outcome);
  run.SaveAndSendScore();
  { run.EnemySpawnWait() } -> std::same_as<engine::Routine>;
  { run.CheckingView() } -> std::same_as<engine::Routine>;
};

// The normal mode's controller: its creature may strike from behind, so its hud has the warning of
// one, the run control held to flee it, and the diagnostic line.
template <class Run>
concept StrikesFromBehind = RunController<Run> && requires(Run& run) {
  { run.hearWarning } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.runButton } -> FieldOf<engine::Ref<engine::SceneObject>>;
  { run.debugText } -> FieldOf<engine::Ref<engine::Label>>;
  { run.EnemyBackstabWait() } -> std::same_as<engine::Routine>;
};

// A controller whose hud has an on-screen pause control (the deaf mode's).
template <class Run>
concept HasPauseControl = RunController<Run> && requires(Run& run) {
  { run.pauseButton } -> FieldOf<engine::Ref<engine::SceneObject>>;
};

}  // namespace murk
