#include "scenes/RunHud.h"

#include "content/visuals/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "run/Player.h"
#include "scenes/FocusRim.h"
#include "scenes/HudCover.h"

namespace murk {
namespace {

using namespace engine::anchors;
using namespace palette;

constexpr const char* kIndicators[] = {"timerText", "detectionEye", "detectionEyeBar", "endEye",
                                       "hearWarning", "runButton", "debugText"};

void Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  object.Add<engine::UiRect>(anchor, anchor, offset, size);
}

engine::Label& AddLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                        int fontSize) {
  engine::Label& label = scene.Create(std::move(name), &parent).Add<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = kBone;
  return label;
}

engine::Button& AddButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                          std::function<void()> onClick, glm::vec2 offset) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  Place(object, kCentre, offset, {320, 92});
  engine::Label& caption = object.Add<engine::Label>();
  caption.text = std::move(text);
  caption.fontSize = 34;
  caption.color = kBone;
  AddFocusRim(scene, object);
  engine::Button& button = object.Add<engine::Button>();
  button.OnClick(std::move(onClick));
  return button;
}

// A panel's first control holds the focus as it opens, so Enter or the pad's A takes it at once.
void FocusFirst(engine::SceneObject& panel, engine::Button& first) { AddKeyboardFocus(panel).Focus(first); }

// A hidden panel over the whole screen, darkening the run behind it and taking the pointer from it.
engine::SceneObject& AddPanel(engine::Scene& scene, engine::SceneObject& parent, std::string name, glm::vec4 shade) {
  engine::SceneObject& panel = scene.Create(std::move(name), &parent);
  panel.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& backing = panel.Add<engine::Panel>();
  backing.colour = shade;
  backing.blocksPointer = true;
  panel.SetActive(false);
  return panel;
}

engine::SceneObject& AddIndicator(engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  engine::SceneObject& indicator = scene.Create(std::move(name), &parent);
  indicator.SetActive(false);
  return indicator;
}

void BuildRunIndicators(engine::Scene& scene, engine::SceneObject& hud) {
  // Top centre, one under the other: the countdown, the eye, the gauge; the exit's eye beside the eye.
  engine::Label& timer = AddLabel(scene, hud, "timerText", "5:00", 48);
  // The run turns it red near the end; it starts white.
  timer.color = glm::vec4(1);
  timer.bold = true;
  Place(timer.object(), kTop, {0, -22}, {380, 84});
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  Place(eye, kTop, {0, -108}, {112, 112});
  eye.Add<engine::Image>().picture = {"eye_unseen"};
  engine::SceneObject& bar = scene.Create("detectionEyeBar", &hud);
  Place(bar, kTop, {0, -226}, {300, 16});
  bar.Add<engine::Gauge>().maxValue = 1;
  engine::SceneObject& endEye = AddIndicator(scene, hud, "endEye");
  Place(endEye, kTop, {126, -122}, {84, 84});
  endEye.Add<engine::Image>().picture = {"eye_exit"};
  engine::SceneObject& hear = AddIndicator(scene, hud, "hearWarning");
  Place(hear, kBottom, {0, 210}, {900, 80});
  engine::Label& warning = hear.Add<engine::Label>();
  warning.text = "Something is behind you";
  warning.fontSize = 44;
  warning.bold = true;
  warning.color = kBlood;
  engine::SceneObject& run = scene.Create("runButton", &hud);
  Place(run, kBottomRight, {-170, 120}, {240, 130});
  engine::Label& runCaption = run.Add<engine::Label>();
  runCaption.text = "RUN";
  runCaption.fontSize = 44;
  runCaption.bold = true;
  runCaption.color = kBone;
  run.Add<engine::Button>();
  engine::Label& debug = AddLabel(scene, hud, "debugText", "", 14);
  debug.alignment = engine::TextAlign::Left;
  debug.color = {0.85f, 0.82f, 0.75f, 0.5f};
  Place(debug.object(), kBottomLeft, {380, 40}, {720, 60});
}

void CoverTheIndicators(engine::SceneObject& hud, std::initializer_list<engine::SceneObject*> panels) {
  for (engine::SceneObject* panel : panels) {
    HudCover& cover = panel->Add<HudCover>();
    for (const char* name : kIndicators) cover.covered.emplace_back(hud.Find(name));
  }
}

}  // namespace

engine::SceneObject& BuildRunHud(engine::Scene& scene, const RunHudActions& actions) {
  engine::SceneObject& hud = scene.Create("Hud");
  hud.Add<engine::UiRect>(engine::UiRect::Fill());
  BuildRunIndicators(scene, hud);

  engine::SceneObject& fail = AddPanel(scene, hud, "failPanel", {0.16f, 0.0f, 0.0f, 0.72f});
  engine::Label& note = AddLabel(scene, fail, "deathNote", "It saw you looking", 56);
  note.bold = true;
  note.color = {0.97f, 0.86f, 0.8f, 1};
  Place(note.object(), kCentre, {0, 110}, {1500, 140});
  FocusFirst(fail, AddButton(scene, fail, "retryButton", "Try again",
                             [actions] { actions.loadScene(actions.retryScene); }, {-180, -70}));
  AddButton(scene, fail, "failMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, {180, -70});

  engine::SceneObject& pause = AddPanel(scene, hud, "PausePanel", {0, 0, 0, 0.72f});
  engine::Label& title = AddLabel(scene, pause, "pauseTitle", "Paused", 80);
  title.bold = true;
  Place(title.object(), kCentre, {0, 120}, {900, 140});
  FocusFirst(pause, AddButton(scene, pause, "resumeButton", "Resume", [actions, &pause] {
    actions.resume();
    pause.SetActive(false);
  }, {-180, -60}));
  AddButton(scene, pause, "pauseMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, {180, -60});

  engine::SceneObject& end = AddPanel(scene, hud, "endScreen", {0.01f, 0.03f, 0.02f, 0.86f});
  engine::Label& score = AddLabel(scene, end, "scoreText", "Score: 0", 72);
  score.bold = true;
  score.color = {0.78f, 1.0f, 0.84f, 1};
  Place(score.object(), kCentre, {0, 110}, {1400, 140});
  FocusFirst(end, AddButton(scene, end, "endRetryButton", "Play again",
                            [actions] { actions.loadScene(actions.retryScene); }, {-180, -80}));
  AddButton(scene, end, "endMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, {180, -80});
  engine::Ref<engine::SceneObject> endScreen(end);
  hud.Add<engine::Animator>().OnTrigger("End", [endScreen] {
    if (endScreen) endScreen->SetActive(true);
  });
  CoverTheIndicators(hud, {&fail, &end});
  return hud;
}

void WireRunHud(engine::SceneObject& hud, Player& player) {
  auto find = [&](const char* path) { return engine::Ref<engine::SceneObject>(hud.Find(path)); };
  player.timerText = hud.Find("timerText")->Get<engine::Label>();
  player.detectionEye = hud.Find("detectionEye")->Get<engine::Image>();
  player.detectionEyeBar = hud.Find("detectionEyeBar")->Get<engine::Gauge>();
  player.endEye = find("endEye");
  player.hearWarning = find("hearWarning");
  player.runButton = find("runButton");
  player.debugText = hud.Find("debugText")->Get<engine::Label>();
  player.failPanel = find("failPanel");
  player.deathNote = hud.Find("failPanel/deathNote")->Get<engine::Label>();
  player.PausePanel = find("PausePanel");
  player.scoreText = hud.Find("endScreen/scoreText")->Get<engine::Label>();
  player.endAnimation = hud.Get<engine::Animator>();
  player.seen = {"eye_seen"};
  player.unseenLol = {"eye_unseen"};
  player.warning = {"warning"};
}

}  // namespace murk
