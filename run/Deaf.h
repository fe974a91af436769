#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Curve.h"
#include "engine/assets/Clip.h"
#include "engine/assets/Picture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "run/RunCreature.h"

namespace murk {

struct Host;

// The run controller of the deaf mode and the VR scenes, on the player's body: a countdown by
// difficulty, a silent exit, no creature from behind, and the path-guide figures of every exit
// place but the chosen one. In "VR Setup" it only lets the player pause.
class Deaf : public engine::Cloneable<Deaf, engine::Behaviour> {
 public:
  using GuideList = std::vector<engine::Ref<engine::SceneObject>>;
  static constexpr std::size_t kGuideLists = 10;

  explicit Deaf(Host& host);

  // Set up in the scene, by what they serve. The body and its sounds:
  engine::Ref<engine::Behaviour> thisController;  // only switched off and on, and sent "RUN"
  engine::Ref<engine::AudioSource> thisAudioSource;
  engine::Ref<engine::SceneObject> cameraPos;  // the exit's sight ray starts here, along its facing
  std::vector<engine::Clip> scarySounds, deathSounds, scaredSounds;
  // The creature and the exit, with their places, and each exit place's guide figures:
  std::vector<engine::Ref<engine::SceneObject>> enemies, enemySpawnPoints, exits, exitSpawnPoints;
  engine::Curve enemyMovement;
  GuideList exit1Guides, exit2Guides, exit3Guides, exit4Guides, exit5Guides;
  GuideList exit6Guides, exit7Guides, exit8Guides, exit9Guides, exit10Guides;
  // On screen:
  engine::Ref<engine::Label> timerText, deathNote, scoreText;
  engine::Ref<engine::Image> detectionEye;
  engine::Ref<engine::Gauge> detectionEyeBar;
  engine::Ref<engine::SceneObject> failPanel, PausePanel, pauseButton, endEye;
  engine::Ref<engine::Animator> endAnimation;
  engine::Picture seen, unseenLol, warning;

  // The run's state. The creature and the exit:
  engine::Ref<engine::SceneObject> temp, exit, exitSpawn;
  engine::Ref<engine::VisibleBody> tempRenderer, exitRenderer;
  engine::Ref<engine::AudioSource> enemyAudioSource;
  engine::RoutineHandle enemySeenWait, checkingViewIE;
  std::int32_t exitSpawnpointIndex = 0;  // into exitSpawnPoints
  // The countdown and the run's course:
  float timerTime = 0;  // set at start-up by the difficulty
  std::int32_t timerTimeInt = 0;
  std::int32_t difficulty = 0;
  bool isVRSetup = false;
  bool ended = false, paused = false, enemySeen = false, exitSeen = false, checkingView = false;
  bool connected = false;
  std::int32_t scoreButPleaseDontHack = 0;

  // The guide list of exit place `index` (0 for exit1Guides); null past the tenth.
  GuideList* GuidesOf(std::size_t index);
  const GuideList* GuidesOf(std::size_t index) const;
  // The name of the list that holds `figure` ("exit3Guides"), or "" when none does.
  std::string GuideListOf(const engine::SceneObject& figure) const;

  // Start-up: once, when the player is switched on after the intro. In "VR Setup" it only notes
  // the set-up mode; else it reads the difficulty and starts the run's routines.
  void OnStart() override;
  // Every frame: in set-up mode only the "Pause" input; else the normal mode's checks, with the
  // countdown of this mode, its own coming into view, the sight ray from `cameraPos`.
  void EveryFrame() override;

  // The seen-wait and a touched guide figure: the run is lost with `deathMessage` as its cause.
  // Called again after the end, it shows the panel, the note and a death sound again.
  void Die(const std::string& deathMessage);
  // The "Pause" input and the scene's controls: pause, or resume.
  void ResumeOrPause();
  // The scene's controls: the VR display off, then the named scene.
  void LoadScene(const std::string& sceneName);
  // The exit reached: the pause control goes, then the win and its score for the deaf table.
  void SaveAndSendScore();

  // The timed routines, started at start-up and by the frame step.
  engine::Routine ExitSpawnWait();   // 2 s: the exit placed, silent, its place's guides gone
  engine::Routine EnemySpawnWait();  // 15 to 44 s, then Appear with a draw of 3 to 9
  engine::Routine EnemySeenWait();   // watched for 2 s: Die
  engine::Routine CheckingView();    // 30 s near the exit: the view trophy
  engine::Routine CheckSession();    // 4 s: whether a user is signed in

  // The creature comes: 4 to 6 a phantom heard right behind, any other outcome at the nearest spawn
  // point. None ever comes from behind.
  void Appear(int outcome);
  void SpawnEnemy(engine::SceneObject& point) { SpawnCreature(*this, point); }
  engine::SceneObject* GetClosestEnemy(const std::vector<engine::Ref<engine::SceneObject>>& points) const {
    return ClosestPoint(object().position(), points);
  }

  std::string_view kind() const override { return "Deaf"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  void ReadDifficulty();
  void RemoveGuidesOf(std::size_t index);
  void HidePauseButton();

  Host* host_;
};

}  // namespace murk
