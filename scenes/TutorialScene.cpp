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
#include "scenes/ComfortLook.h"
#include "scenes/FocusRim.h"
#include "scenes/GuideFigures.h"
#include "scenes/LevelVisuals.h"
#include "scenes/LightHum.h"
#include "scenes/SceneKit.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneAssets.h"
#include "scenes/TutorialLessons.h"

namespace murk {
namespace {

using namespace engine::anchors;

// The lessons down the left of the screen, the detection eye and its gauge among them.
void AddLessons(engine::Scene& scene, engine::SceneObject& hud, std::span<const TutorialLesson> lessons) {
  for (const TutorialLesson& lesson : lessons) {
    engine::Label& label = AddLabel(scene, hud, std::string(lesson.name), std::string(lesson.text), 28);
    label.alignment = engine::TextAlign::Left;
    label.object().Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(80, -lesson.top), glm::vec2(900, lesson.height));
  }
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  eye.Add<engine::Image>().picture = {"eye_seen"};
  eye.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(80, -kTutorialEyeTop), glm::vec2(96, 96));
  engine::SceneObject& bar = scene.Create("detectionEyeBar", &hud);
  auto& gauge = bar.Add<engine::Gauge>();
  gauge.maxValue = 1;
  gauge.value = 0.6f;
  bar.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(196, -kTutorialEyeTop - 37), glm::vec2(300, 22));
}

// A guide figure on show in the room ahead of the start, to be looked at from a safe distance: drawn
// only, it warps nothing and harms no one.
void AddGuideOnShow(engine::Scene& scene, const Level& level) {
  const glm::vec3 ahead = level.start.position + level.start.rotation() * glm::vec3(0, 0, -4);
  engine::SceneObject& figure = scene.Create("GuideOnShow");
  figure.SetLocalPosition(ahead + glm::vec3(0, kBodyCentreHeight, 0));
  figure.SetLocalRotation(level.start.rotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  AddGuideFigureBody(figure);
}

void BuildTutorial(engine::Scene& scene, Host& host, const SceneAssets& assets, std::span<const TutorialLesson> lessons,
                   bool guideOnShow) {
  const Level level = LoadLevelOrFallback(assets, "tutorial", scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);
  BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees);
  if (guideOnShow) AddGuideOnShow(scene, level);

  engine::SceneObject& holder = scene.Create("Tutorial");
  auto& tutorial = holder.Add<Tutorial>(host);
  auto& source = scene.Create("source").Add<engine::AudioSource>();
  source.clip = GameSounds().Get("tutorial_music");
  source.loop = true;
  source.spatial = false;
  source.group = engine::SoundGroup::Music;
  source.SetEnabled(false);  // the tutorial switches it on when music is on
  tutorial.source = source;
  engine::SceneObject& effect = scene.Create("effect");
  effect.Add<engine::PostEffect>();
  tutorial.effect = effect;
  scene.Create("ComfortLook").Add<ComfortLook>(host);

  engine::SceneObject& hud = scene.Create("TutorialHud");
  hud.Add<engine::UiRect>(engine::UiRect::Fill());
  engine::FocusNavigator& navigator = AddKeyboardFocus(hud);
  AddLessons(scene, hud, lessons);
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

}  // namespace

void BuildTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  BuildTutorial(scene, host, assets, NormalTutorialLessons(), false);
}

void BuildDeafTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  BuildTutorial(scene, host, assets, DeafTutorialLessons(), true);
}

}  // namespace murk
