#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "engine/assets/Clip.h"
#include "engine/assets/Picture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace murk {

struct Host;
class FirstPersonController;

// The normal-mode run controller, on the player's body in "Main": it sets the run up from the stored
// difficulty, counts down, watches the creature and the exit, and ends the run. The steps it shares
// with the deaf-mode controller are the free functions of run/Run*.h and run/Countdown.h; what is
// written here is only the normal mode's own (the free mode, the strike from behind, the gauge's
// maximum, the exit's call).
class Player : public engine::Cloneable<Player, engine::Behaviour> {
 public:
  explicit Player(Host& host);

  // Set up in the scene.
  engine::Ref<FirstPersonController> thisController;
  engine::Ref<engine::AudioSource> thisAudioSource;
  engine::Ref<engine::Label> timerText;
  engine::Curve enemyMovement;
  std::vector<engine::Ref<engine::SceneObject>> enemies;
  std::vector<engine::Ref<engine::SceneObject>> exits;
  std::vector<engine::Ref<engine::SceneObject>> enemySpawnPoints;
  std::vector<engine::Ref<engine::SceneObject>> exitSpawnPoints;
  std::vector<engine::Clip> scarySounds;
  std::vector<engine::Clip> deathSounds;
  std::vector<engine::Clip> scaredSounds;
  std::vector<engine::Clip> exitSounds;
  engine::Ref<engine::SceneObject> failPanel;
  engine::Ref<engine::SceneObject> PausePanel;
  engine::Ref<engine::SceneObject> endEye;
  engine::Ref<engine::Animator> endAnimation;
  engine::Ref<engine::Gauge> detectionEyeBar;
  engine::Ref<engine::Image> detectionEye;
  engine::Ref<engine::Label> deathNote;
  engine::Ref<engine::Label> scoreText;
  engine::Picture seen;
  engine::Picture unseenLol;
  engine::Picture warning;
  engine::Ref<engine::SceneObject> hearWarning;
  engine::Ref<engine::SceneObject> runButton;
  engine::Ref<engine::Label> debugText;

  // The run's state.
  engine::Ref<engine::SceneObject> temp;
  engine::Ref<engine::SceneObject> exit;
  engine::Ref<engine::SceneObject> exitSpawn;
  engine::Ref<engine::VisibleBody> tempRenderer;
  engine::Ref<engine::VisibleBody> exitRenderer;
  engine::Ref<engine::AudioSource> enemyAudioSource;
  engine::Ref<engine::AudioSource> exitAudioSource;
  float timerTime = 300;
  std::int32_t timerTimeInt = 0;
  bool ended = false;
  engine::RoutineHandle enemyBackstabWait;
  engine::RoutineHandle enemySeenWait;
  engine::RoutineHandle checkingViewIE;
  bool enemySeen = false;
  bool exitSeen = false;
  bool paused = false;
  std::int32_t scoreButPleaseDontHack = 0;
  bool connected = false;
  bool checkingView = false;
  std::int32_t difficulty = 0;
  engine::Clip tempCurrentClip;
  engine::Clip tempCurrentClip2;

  void OnStart() override;
  void EveryFrame() override;

  // Toggles the pause; the "Pause" input and the scene's controls call it.
  void ResumeOrPause();
  // Leaves the run for another scene; the scene's controls call it.
  void LoadScene(const std::string& sceneName);

  std::string_view kind() const override { return "Player"; }
  void Describe(engine::StateWriter& out) const override;

  // The creature.
  engine::Routine EnemySpawnWait();
  // The creature comes: 1 to 3 behind the player, 4 to 6 a phantom, else at the nearest spawn point.
  void Appear(int outcome);
  void SpawnEnemy(engine::SceneObject& point);
  engine::SceneObject* GetClosestEnemy(const std::vector<engine::Ref<engine::SceneObject>>& points) const;
  engine::Routine EnemySeenWait();
  engine::Routine EnemyBackstabWait();

  // The exit and the end of the run.
  engine::Routine ExitSpawnWait();
  engine::Routine SoundFade();
  engine::Routine CheckingView();
  void SaveAndSendScore();
  engine::Routine CheckSession();

 private:
  void ReadDifficulty();

  Host* host_;
};

}  // namespace murk
