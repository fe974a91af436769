#include "scenes/RunHud.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "run/Player.h"

namespace murk {
namespace {

engine::Label& AddLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                        int fontSize) {
  engine::Label& label = scene.Create(std::move(name), &parent).Add<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

void AddButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
               std::function<void()> onClick) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  object.Add<engine::Label>().text = std::move(text);
  object.Add<engine::Button>().OnClick(std::move(onClick));
}

engine::SceneObject& AddPanel(engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  engine::SceneObject& panel = scene.Create(std::move(name), &parent);
  panel.SetActive(false);
  return panel;
}

}  // namespace

engine::SceneObject& BuildRunHud(engine::Scene& scene, const RunHudActions& actions) {
  engine::SceneObject& hud = scene.Create("Hud");
  AddLabel(scene, hud, "timerText", "5:00", 48);
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  eye.Add<engine::Image>().picture = {"eye_unseen"};
  scene.Create("detectionEyeBar", &hud).Add<engine::Gauge>().maxValue = 1;
  AddPanel(scene, hud, "endEye").Add<engine::Image>().picture = {"eye_exit"};
  AddPanel(scene, hud, "hearWarning").Add<engine::Label>().text = "Something is behind you";
  AddButton(scene, hud, "runButton", "RUN", [] {});
  AddLabel(scene, hud, "debugText", "", 14);

  engine::SceneObject& fail = AddPanel(scene, hud, "failPanel");
  AddLabel(scene, fail, "deathNote", "It saw you looking", 32);
  AddButton(scene, fail, "retryButton", "Try again", [actions] { actions.loadScene(actions.retryScene); });
  AddButton(scene, fail, "failMenuButton", "Menu", [actions] { actions.loadScene("Menu"); });

  engine::SceneObject& pause = AddPanel(scene, hud, "PausePanel");
  AddLabel(scene, pause, "pauseTitle", "Paused", 48);
  AddButton(scene, pause, "resumeButton", "Resume", [actions, &pause] {
    actions.resume();
    pause.SetActive(false);
  });
  AddButton(scene, pause, "pauseMenuButton", "Menu", [actions] { actions.loadScene("Menu"); });

  engine::SceneObject& end = AddPanel(scene, hud, "endScreen");
  AddLabel(scene, end, "scoreText", "Score: 0", 48);
  AddButton(scene, end, "endRetryButton", "Play again", [actions] { actions.loadScene(actions.retryScene); });
  AddButton(scene, end, "endMenuButton", "Menu", [actions] { actions.loadScene("Menu"); });
  engine::Ref<engine::SceneObject> endScreen(end);
  hud.Add<engine::Animator>().OnTrigger("End", [endScreen] {
    if (endScreen) endScreen->SetActive(true);
  });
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
