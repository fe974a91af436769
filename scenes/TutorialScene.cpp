#include "scenes/TutorialScene.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frontend/Tutorial.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneAssets.h"

namespace murk {
namespace {

constexpr float kBodyCentreHeight = 0.9f;

void AddLessons(engine::Scene& scene, engine::SceneObject& hud) {
  AddLabel(scene, hud, "moveHint", "Walk with AD/WS or arrow keys", 28);
  AddLabel(scene, hud, "lookHint", "Look around with the mouse", 28);
  AddLabel(scene, hud, "runHint", "Hold Shift to run", 28);
  AddLabel(scene, hud, "pauseHint", "Esc pauses a run", 28);
  AddLabel(scene, hud, "detectionHint",
           "This eye fills while something looks back at you.\nLook away before it is full, then run.", 28);
  scene.Create("detectionEye", &hud).Add<engine::Image>().picture = {"eye_seen"};
  auto& gauge = scene.Create("detectionEyeBar", &hud).Add<engine::Gauge>();
  gauge.maxValue = 1;
  gauge.value = 0.6f;
  AddLabel(scene, hud, "exitHint", "Find the exit. Follow its call.", 28);
}

}  // namespace

void BuildTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = LoadLevelOrFallback(assets, "tutorial", scene.engine().log());
  AddMazeGeometry(scene, level);
  BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees);

  engine::SceneObject& holder = scene.Create("Tutorial");
  auto& tutorial = holder.Add<Tutorial>(host);
  auto& source = scene.Create("source").Add<engine::AudioSource>();
  source.clip = {"tutorial_music", 120};
  source.loop = true;
  source.SetEnabled(false);  // the tutorial switches it on when music is on
  tutorial.source = source;
  tutorial.effect = scene.Create("effect");

  engine::SceneObject& hud = scene.Create("TutorialHud");
  AddLessons(scene, hud);
  const engine::Ref<Tutorial> back(tutorial);
  AddButton(scene, hud, "returnButton", "Back to the menu", [back] {
    if (back) back->LoadMenu();
  });
  engine::SceneObject& loading = scene.Create("loadPanel", &hud);
  loading.Add<engine::Label>().text = "Loading...";
  loading.SetActive(false);
  tutorial.loadPanel = loading;
}

}  // namespace murk
