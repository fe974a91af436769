#include "scenes/TutorialScene.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/PostEffect.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "frontend/Tutorial.h"
#include "scenes/FocusRim.h"
#include "scenes/LevelVisuals.h"
#include "scenes/LightHum.h"
#include "scenes/SceneKit.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneAssets.h"

namespace murk {
namespace {

using namespace engine::anchors;

// The lessons down the left of the screen, the detection eye and its gauge among them.
void AddLessons(engine::Scene& scene, engine::SceneObject& hud) {
  const auto lesson = [&](std::string name, std::string text, float y, float height = 50) {
    engine::Label& label = AddLabel(scene, hud, std::move(name), std::move(text), 28);
    label.alignment = engine::TextAlign::Left;
    label.object().Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(80, -y), glm::vec2(900, height));
  };
  lesson("moveHint", "Walk with AD/WS or arrow keys", 80);
  lesson("lookHint", "Look around with the mouse", 140);
  lesson("runHint", "Hold Shift to run", 200);
  lesson("pauseHint", "Esc pauses a run", 260);
  lesson("detectionHint", "This eye fills while something looks back at you.\nLook away before it is full, then run.",
         330, 90);
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  eye.Add<engine::Image>().picture = {"eye_seen"};
  eye.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(80, -440), glm::vec2(96, 96));
  engine::SceneObject& bar = scene.Create("detectionEyeBar", &hud);
  auto& gauge = bar.Add<engine::Gauge>();
  gauge.maxValue = 1;
  gauge.value = 0.6f;
  bar.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(196, -477), glm::vec2(300, 22));
  lesson("exitHint", "Find the exit. Follow its call.", 560);
}

}  // namespace

void BuildTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = LoadLevelOrFallback(assets, "tutorial", scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);
  BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees);

  engine::SceneObject& holder = scene.Create("Tutorial");
  auto& tutorial = holder.Add<Tutorial>(host);
  auto& source = scene.Create("source").Add<engine::AudioSource>();
  source.clip = GameSounds().Get("tutorial_music");
  source.loop = true;
  source.spatial = false;
  source.SetEnabled(false);  // the tutorial switches it on when music is on
  tutorial.source = source;
  engine::SceneObject& effect = scene.Create("effect");
  effect.Add<engine::PostEffect>();
  tutorial.effect = effect;

  engine::SceneObject& hud = scene.Create("TutorialHud");
  hud.Add<engine::UiRect>(engine::UiRect::Fill());
  engine::FocusNavigator& navigator = AddKeyboardFocus(hud);
  AddLessons(scene, hud);
  const engine::Ref<Tutorial> back(tutorial);
  engine::Button& button = AddButton(scene, hud, "returnButton", "Back to the menu", [back] {
    if (back) back->LoadMenu();
  });
  button.object().Add<engine::UiRect>(kBottomRight, kBottomRight, glm::vec2(-60, 60), glm::vec2(360, 70));
  AddFocusRim(scene, button.object());
  navigator.Focus(button);  // Enter or the pad's A goes back
  engine::SceneObject& loading = scene.Create("loadPanel", &hud);
  loading.Add<engine::Label>().text = "Loading...";
  loading.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& shade = loading.Add<engine::Panel>();
  shade.colour = {0, 0, 0, 0.92f};
  shade.blocksPointer = true;
  loading.SetActive(false);
  tutorial.loadPanel = loading;
}

}  // namespace murk
