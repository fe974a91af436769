/*
 * Builds the three tutorial scenes through one shared routine, steered by a small description of
 * what sets each apart. The routine loads and dresses the level, places the player, then adds the
 * Tutorial component with its music and effect, and last the panel with the lessons and the return
 * control. The order matters: the headset's panel hangs from the player, and the return control
 * calls back into the Tutorial component. That component is handed references to the objects it
 * works with as they are made.
 */
#include "scenes/TutorialScene.h"

#include <functional>
#include <string>

#include "content/sounds/GameSounds.h"
#include "controls/ComfortLook.h"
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
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "frontend/Tutorial.h"
#include "scenes/FocusRim.h"
#include "scenes/GazeControls.h"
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

// On a screen held upright the lessons take its width, less a margin.
constexpr float kTallMargin = 20;
constexpr float kTallWidth = engine::kTallReferenceScreen.x - 2 * kTallMargin;

// Where an object pinned by its top left corner sits on a screen held upright.
engine::UiPlacement TallAt(glm::vec2 offset, glm::vec2 size) { return {kTopLeft, kTopLeft, kTopLeft, offset, size}; }

// The lessons down the left of the panel, the detection eye and its gauge among them.
void AddLessons(engine::Scene& scene, engine::SceneObject& hud, std::span<const TutorialLesson> lessons,
                const LessonLayout& layout) {
  for (const TutorialLesson& lesson : lessons) {
    engine::Label& label = AddLabel(scene, hud, std::string(lesson.name), std::string(lesson.text), layout.fontSize);
    label.alignment = engine::TextAlign::Left;
    // Lessons count their top downwards while the canvas counts y upwards, hence the minus: a
    // lesson at 80 gets the offset -80. The upright placement keeps top and height and changes
    // only the left edge and width.
    label.object().Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(layout.left, -lesson.top),
                                       glm::vec2(layout.width, lesson.height)).tall =
        TallAt({kTallMargin, -lesson.top}, {kTallWidth, lesson.height});
  }
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  eye.Add<engine::Image>().picture = {"eye_seen"};
  eye.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(layout.left, -layout.eyeTop), glm::vec2(96, 96)).tall =
      TallAt({kTallMargin, -layout.eyeTop}, {96, 96});
  engine::SceneObject& bar = scene.Create("detectionEyeBar", &hud);
  auto& gauge = bar.Add<engine::Gauge>();
  gauge.maxValue = 1;
  gauge.value = 0.6f;
  // The bar stands 20 pixels right of the 96 wide eye (96 + 20 = 116) and is centred on its
  // height: (96 - 22) / 2 = 37.
  bar.Add<engine::UiRect>(kTopLeft, kTopLeft, glm::vec2(layout.left + 116, -layout.eyeTop - 37), glm::vec2(300, 22)).tall =
      TallAt({kTallMargin + 116, -layout.eyeTop - 37}, {300, 22});
}

// A guide figure on show in the room ahead of the start, to be looked at from a safe distance: drawn
// only, it warps nothing and harms no one.
void AddGuideOnShow(engine::Scene& scene, const Level& level) {
  // Forward is -Z, so this is 4 units along the start's heading. At yaw 90 the step (0, 0, -4)
  // turns into (-4, 0, 0).
  const glm::vec3 ahead = level.start.position + level.start.rotation() * glm::vec3(0, 0, -4);
  engine::SceneObject& figure = scene.Create("GuideOnShow");
  // Level placements lie on the floor, while a figure's origin is its body's centre, so it is
  // raised by that height.
  figure.SetLocalPosition(ahead + glm::vec3(0, kBodyCentreHeight, 0));
  // Half a turn from the start's heading, so the figure's -Z points back at the player.
  figure.SetLocalRotation(level.start.rotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  AddGuideFigureBody(figure);
}

// The lessons' panel: the screen, or, for the headset, a panel before the eyes that keeps the head's heading.
engine::SceneObject& AddTutorialHud(engine::Scene& scene, engine::SceneObject& player, bool headset) {
  if (!headset) {
    engine::SceneObject& hud = scene.Create("TutorialHud");
    hud.Add<engine::UiRect>(engine::UiRect::Fill());
    return hud;
  }
  // The holder belongs to the player, so the player must exist before the panel is made.
  engine::SceneObject& hud = AddWorldPanel(scene, &AddHeadUpHolder(scene, player), "TutorialHud", kHeadsetLessonPanel);
  hud.SetLocalPosition({0, 0, -kHeadUpDistance});
  return hud;
}

// Back to the menu: bottom right on the screen, low in the middle before the eyes, pressed by looking.
engine::Button& AddReturnControl(engine::Scene& scene, engine::SceneObject& hud, bool headset, std::function<void()> back) {
  if (!headset) {
    engine::Button& button = AddButton(scene, hud, "returnButton", "Back to the menu", std::move(back));
    button.object().Add<engine::UiRect>(kBottomRight, kBottomRight, glm::vec2(-60, 60), glm::vec2(360, 70));
    return button;
  }
  engine::Button& button = AddGazeButton(scene, hud, "returnButton", "Back to the menu", std::move(back), 40);
  // The button fills 940 to 1020 of the 1040 high panel, counted from the top, just below the
  // headset's last lesson, which ends at 830 + 90 = 920.
  button.object().Add<engine::UiRect>(kBottom, kBottom, glm::vec2(0, 20), glm::vec2(400, 80));
  return button;
}

// What differs between the tutorials; a flag left out stays false, which gives the plain screen
// version. The lessons are only viewed, so their rows must last until the build is done.
struct TutorialKind {
  std::span<const TutorialLesson> lessons;
  bool guideOnShow = false;
  bool headset = false;
};

void BuildTutorial(engine::Scene& scene, Host& host, const SceneAssets& assets, const TutorialKind& kind) {
  const Level level = LoadLevelOrFallback(assets, "tutorial", scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);
  engine::SceneObject& player =
      BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees,
                  kind.headset ? PlayerEyes::CameraRig : PlayerEyes::Both);
  if (kind.headset) MakeHeadsetBody(scene, player);
  if (kind.guideOnShow) AddGuideOnShow(scene, level);

  engine::SceneObject& holder = scene.Create("Tutorial");
  auto& tutorial = holder.Add<Tutorial>(host);
  auto& source = scene.Create("source").Add<engine::AudioSource>();
  source.clip = GameSounds().Get("tutorial_music");
  source.loop = true;
  // Not placed in the room, so the music sounds the same wherever the player walks.
  source.spatial = false;
  source.group = engine::SoundGroup::Music;
  source.SetEnabled(false);  // the tutorial switches it on when music is on
  tutorial.source = source;
  engine::SceneObject& effect = scene.Create("effect");
  effect.Add<engine::PostEffect>();
  tutorial.effect = effect;
  scene.Create("ComfortLook").Add<ComfortLook>(host);

  engine::SceneObject& hud = AddTutorialHud(scene, player, kind.headset);
  engine::FocusNavigator& navigator = AddKeyboardFocus(hud);
  AddLessons(scene, hud, kind.lessons, kind.headset ? kHeadsetLessons : kScreenLessons);
  // The click handler outlives this function, so it keeps its own Ref and tests it: a press after
  // the component is gone does nothing.
  const engine::Ref<Tutorial> back(tutorial);
  engine::Button& button = AddReturnControl(scene, hud, kind.headset, [back] {
    if (back) back->LoadMenu();
  });
  AddFocusRim(scene, button.object());
  navigator.Focus(button);  // Enter or the pad's A goes back
  // The headset has no countdown label, so timeLeftText keeps its default there.
  if (!kind.headset) {
    engine::Label& timeLeft = AddLabel(scene, hud, "timeLeftText", "", 24);
    timeLeft.alignment = engine::TextAlign::Right;
    // The return button reaches from 60 to 130 above the bottom edge, so 140 leaves 10 pixels
    // between them.
    timeLeft.object().Add<engine::UiRect>(kBottomRight, kBottomRight, glm::vec2(-60, 140), glm::vec2(360, 40));
    tutorial.timeLeftText = timeLeft;
  }
  engine::SceneObject& loading = scene.Create("loadPanel", &hud);
  loading.Add<engine::Label>().text = "Loading...";
  loading.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& shade = loading.Add<engine::Panel>();
  shade.colour = {0, 0, 0, 0.92f};
  // The shade covers the whole panel and takes the pointer, so the controls under it cannot be
  // clicked while it shows. It starts inactive, and the component gets the reference to show it
  // by.
  shade.blocksPointer = true;
  loading.SetActive(false);
  tutorial.loadPanel = loading;
}

}  // namespace

void BuildTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  BuildTutorial(scene, host, assets, {.lessons = NormalTutorialLessons()});
}

void BuildDeafTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  BuildTutorial(scene, host, assets, {.lessons = DeafTutorialLessons(), .guideOnShow = true});
}

void BuildVrTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  // The headset flag swaps the eyes, the panel, the lesson layout and the return control together,
  // so the headset's lessons must go with it: their tops are set for that panel.
  BuildTutorial(scene, host, assets, {.lessons = VrTutorialLessons(), .guideOnShow = true, .headset = true});
}

}  // namespace murk
