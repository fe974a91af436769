#include "scenes/MainScene.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/scene/ActiveAlong.h"
#include "engine/scene/Scene.h"
#include "run/Player.h"
#include "scenes/IntroRig.h"
#include "scenes/LevelVisuals.h"
#include "scenes/LightHum.h"
#include "scenes/PlayerRig.h"
#include "scenes/RunHud.h"
#include "scenes/RunTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"

namespace murk {
namespace {

std::vector<engine::Clip> Clips(const std::string& stem, int count) {
  std::vector<engine::Clip> clips;
  for (int i = 1; i <= count; ++i) clips.push_back(GameSounds().Get(stem + std::to_string(i)));
  return clips;
}

void GiveClips(Player& player) {
  player.scarySounds = Clips("scary", 3);
  player.deathSounds = Clips("death", 2);
  player.scaredSounds = Clips("scared", 5);
  player.exitSounds = Clips("exitcall", 2);
}

// The creature drifts from side to side while it closes in.
engine::Curve DriftCurve() {
  return engine::Curve({{0, 0, 0.6f, 0.6f}, {2, 0.8f, 0, 0}, {4, 0, -0.6f, -0.6f}, {6, -0.8f, 0, 0}, {8, 0, 0.6f, 0.6f}},
                       engine::Curve::Wrap::Loop);
}

}  // namespace

void BuildMainScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = LoadLevelOrFallback(assets, "main", scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);

  engine::SceneObject& places = scene.Create("Places");
  engine::SceneObject& body =
      BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees);
  BuildIntroRig(scene, host, body, level);
  Player& player = body.Add<Player>(host);
  player.thisController = body.Get<FirstPersonController>();
  player.thisAudioSource = body.Get<engine::AudioSource>();
  player.enemyMovement = DriftCurve();
  player.enemies = BuildCreatureTemplates(scene);
  player.exits = BuildExitTemplates(scene);
  for (std::size_t i = 0; i < level.creatureSpawns.size(); ++i)
    player.enemySpawnPoints.push_back(AddPlace(scene, places, "EnemySpawn" + std::to_string(i + 1), level.creatureSpawns[i]));
  for (const ExitPlace& exit : level.exits)
    player.exitSpawnPoints.push_back(AddPlace(scene, places, "ExitSpawn" + std::to_string(exit.number), exit.placement));
  GiveClips(player);

  engine::Ref<Player> run(player);
  engine::SceneObject& hud = BuildRunHud(scene, {.loadScene = [run](const std::string& name) {
                                                   if (run) run->LoadScene(name);
                                                 },
                                                 .resume = [run] {
                                                   if (run) run->ResumeOrPause();
                                                 },
                                                 .retryScene = "Main"});
  WireRunHud(hud, player);
  // The run's display shows once the player is switched on, after the intro.
  hud.SetActive(false);
  player.object().Add<engine::ActiveAlong>(hud);
}

}  // namespace murk
