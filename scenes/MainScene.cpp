/*
 * Builds the run scene from one loaded level, so that collision, visuals, hum, intro and spawn
 * places agree on the same maze. The player's body comes first, then the intro that takes hold of
 * it, then the Player component with its references, templates and clips, and last the HUD, which
 * needs that component.
 */
#include "scenes/MainScene.h"

#include <string>

#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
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
#include "scenes/level/StartHeading.h"

namespace murk {
namespace {

void GiveClips(Player& player) {
  GiveRunClips(player);
  player.exitSounds = NumberedClips("exitcall", 2);
}

}  // namespace

void BuildMainScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = LoadLevelOrFallback(assets, "main", scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);

  engine::SceneObject& body =
      BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0),
                  -HeadingIntoTheMaze(level.grid, level.start));
  BuildIntroRig(scene, host, body, level);
  // Added while the intro keeps the body switched off, so everything it needs is set before the
  // handover.
  Player& player = body.Add<Player>(host);
  player.thisController = body.Get<FirstPersonController>();
  player.thisAudioSource = body.Get<engine::AudioSource>();
  GiveRunTemplatesAndPlaces(scene, player, level);
  GiveClips(player);
  AddRunHud(scene, host, player, "Main");
}

}  // namespace murk
