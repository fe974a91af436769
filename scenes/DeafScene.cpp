#include "scenes/DeafScene.h"

#include <algorithm>
#include <string>

#include "controls/FirstPersonController.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "run/Deaf.h"
#include "scenes/GuideFigures.h"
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

Level AddMaze(engine::Scene& scene, const SceneAssets& assets, const std::string& levelName) {
  Level level = LoadLevelOrFallback(assets, levelName, scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);
  return level;
}

// The player with `Deaf`, its sight ray from the camera's object, and the guide figures' sound ready.
Deaf& AddPlayer(engine::Scene& scene, Host& host, const Level& level, PlayerEyes eyes, IntroTexts texts) {
  engine::SceneObject& body =
      BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees, eyes);
  body.Find("Changeling")->SetActive(true);
  BuildIntroRig(scene, host, body, level, texts);
  Deaf& run = body.Add<Deaf>(host);
  run.thisController = body.Get<FirstPersonController>();
  run.thisAudioSource = body.Get<engine::AudioSource>();
  run.cameraPos = eyes == PlayerEyes::FirstPersonCharacter ? body.Find("FirstPersonCharacter") : body.Find("CameraRig/MainCamera");
  return run;
}

// The figures of the first ten exit places, each list to its place.
void GiveGuides(engine::Scene& scene, Deaf& run, const Level& level) {
  auto lists = BuildGuideFigures(scene, level, run.object());
  for (std::size_t i = 0; i < std::min(lists.size(), Deaf::kGuideLists); ++i) *run.GuidesOf(i) = std::move(lists[i]);
}

}  // namespace

void BuildDeafScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = AddMaze(scene, assets, "deaf");
  Deaf& run = AddPlayer(scene, host, level, PlayerEyes::FirstPersonCharacter, IntroTexts::Deaf);
  GiveRunTemplatesAndPlaces(scene, run, level);
  GiveGuides(scene, run, level);
  GiveRunClips(run);
  AddRunHud(scene, host, run, scene.name());
}

void BuildVrSetupScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = AddMaze(scene, assets, "tutorial");
  Deaf& run = AddPlayer(scene, host, level, PlayerEyes::CameraRig, IntroTexts::Deaf);
  GiveRunClips(run);
  engine::SceneObject& hud = AddRunHud(scene, host, run, scene.name());
  const engine::Ref<Deaf> controller(run);
  engine::Button& back = AddButton(scene, hud, "menuButton", "Back to the menu", [controller] {
    if (controller) controller->LoadScene("Menu");
  });
  Place(back.object(), engine::anchors::kBottomRight, glm::vec2(-220, 75), glm::vec2(360, 70));
}

}  // namespace murk
