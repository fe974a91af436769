#include "scenes/RunHud.h"

#include "content/visuals/Palette.h"
#include "controls/MobileControlRig.h"
#include "controls/RotateWithMe.h"
#include "controls/TouchHoldButton.h"
#include "engine/anim/Animator.h"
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
#include "frontend/Captions.h"
#include "progress/Difficulty.h"
#include "run/DeathScare.h"
#include "run/HudCover.h"
#include "scenes/BeforeTheGaze.h"
#include "scenes/CaptionMarks.h"
#include "scenes/FocusRim.h"
#include "scenes/GazeControls.h"
#include "scenes/MoreSettingsPage.h"
#include "scenes/SceneKit.h"

namespace murk {
namespace {

using namespace engine::anchors;
using namespace palette;

// Before the eyes the captions keep to the middle of one eye's view.
constexpr float kHeadUpCaptionRadius = 170;

constexpr const char* kIndicators[] = {"timerText", "detectionEye", "detectionEyeBar", "endEye",
                                       "hearWarning", "runButton", "debugText", "pauseButton",
                                       "touchButtons/touchRunButton", "touchButtons/touchPauseButton"};

engine::Label& AddHudLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                           int fontSize) {
  engine::Label& label = AddLabel(scene, parent, std::move(name), std::move(text), fontSize);
  label.color = kBone;
  return label;
}

// A panel's controls: side by side below its text on the screen, one under the other before the
// eyes, where the head turns up and down across the panel but never across it sideways.
struct HudButtons {
  engine::Scene& scene;
  bool byGaze;

  engine::Button& Add(engine::SceneObject& parent, std::string name, std::string text, std::function<void()> onClick,
                      int slot, float flatHeight) {
    engine::Button& button = byGaze ? AddGazeButton(scene, parent, std::move(name), std::move(text), std::move(onClick))
                                    : AddButton(scene, parent, std::move(name), std::move(text), std::move(onClick));
    const glm::vec2 offset = byGaze ? glm::vec2(0, -130 - 130 * slot) : glm::vec2(slot == 0 ? -180 : 180, flatHeight);
    Place(button.object(), kCentre, offset, {320, 92});
    if (!byGaze) {
      // A screen held upright has no room for two side by side: one under the other.
      button.object().Get<engine::UiRect>()->tall =
          engine::UiPlacement{kCentre, kCentre, kCentre, {0, flatHeight - 112 * static_cast<float>(slot)}, {400, 92}};
      engine::Label& caption = *button.object().Get<engine::Label>();
      caption.fontSize = 34;
      caption.color = kBone;
    }
    AddFocusRim(scene, button.object());
    return button;
  }
};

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

// The gauge fills with the seconds the creature is watched; `gaugeMaximum` is where it is full.
void BuildRunIndicators(engine::Scene& scene, engine::SceneObject& hud, float gaugeMaximum) {
  // Top centre, one under the other: the countdown, the eye, the gauge; the exit's eye beside the eye.
  engine::Label& timer = AddHudLabel(scene, hud, "timerText", "5:00", 48);
  // The run turns it red near the end; it starts white.
  timer.color = glm::vec4(1);
  timer.bold = true;
  Place(timer.object(), kTop, {0, -22}, {380, 84});
  timer.object().Get<engine::UiRect>()->tall = engine::UiPlacement{kTop, kTop, kTop, {0, -22}, {220, 84}};
  engine::SceneObject& eye = scene.Create("detectionEye", &hud);
  Place(eye, kTop, {0, -108}, {112, 112});
  eye.Add<engine::Image>().picture = {"eye_unseen"};
  engine::SceneObject& bar = scene.Create("detectionEyeBar", &hud);
  Place(bar, kTop, {0, -226}, {300, 16});
  bar.Add<engine::Gauge>().maxValue = gaugeMaximum;
  engine::SceneObject& endEye = AddIndicator(scene, hud, "endEye");
  Place(endEye, kTop, {126, -122}, {84, 84});
  endEye.Add<engine::Image>().picture = {"eye_exit"};
}

// The normal mode's: the warning of a creature behind, the run control, the diagnostic line.
void BuildStrikeAndRunIndicators(engine::Scene& scene, engine::SceneObject& hud) {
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
  run.Add<TouchHoldButton>();
  engine::Label& debug = AddHudLabel(scene, hud, "debugText", "", 14);
  debug.alignment = engine::TextAlign::Left;
  debug.color = {0.85f, 0.82f, 0.75f, 0.5f};
  Place(debug.object(), kBottomLeft, {380, 40}, {720, 60});
}

// The deaf mode's on-screen pause control, in the top left corner clear of the countdown; before
// the eyes, low in the middle, where a glance down finds it.
void BuildPauseControl(engine::Scene& scene, engine::SceneObject& hud, std::function<void()> pause, bool byGaze) {
  if (byGaze) {
    engine::Button& button = AddGazePauseButton(scene, hud, "pauseButton", "Pause", std::move(pause));
    Place(button.object(), kBottom, {0, 70}, {240, 90});
    return;
  }
  engine::Button& button = AddButton(scene, hud, "pauseButton", "Pause", std::move(pause));
  Place(button.object(), kTopLeft, {130, -60}, {200, 80});
  engine::Label& caption = *button.object().Get<engine::Label>();
  caption.fontSize = 32;
  caption.color = kBone;
}

engine::Button& AddTouchButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                               std::function<void()> onClick) {
  engine::Button& button = AddButton(scene, parent, std::move(name), std::move(caption), std::move(onClick));
  engine::Label& label = *button.object().Get<engine::Label>();
  label.fontSize = 40;
  label.bold = true;
  label.color = kBone;
  return button;
}

// Shown by their rig while the touch controls are on, under the panels. Where thumbs rest: the run
// control in the bottom right corner, where a free mode's own run control stands too, the pause in
// the top right one, clear of the countdown.
void BuildTouchButtons(engine::Scene& scene, engine::SceneObject& hud, Host& host, std::function<void()> pause) {
  engine::SceneObject& group = scene.Create("touchButtons", &hud);
  group.Add<engine::UiRect>(engine::UiRect::Fill());
  group.Add<MobileControlRig>(host);
  engine::Button& run = AddTouchButton(scene, group, "touchRunButton", "RUN", [] {});
  Place(run.object(), kBottomRight, {-170, 120}, {240, 130});
  run.object().Get<engine::UiRect>()->tall = engine::UiPlacement{kBottomRight, kBottomRight, kBottomRight, {-30, 170}, {200, 130}};
  run.object().Add<TouchHoldButton>();
  if (!pause) return;
  engine::Button& button = AddTouchButton(scene, group, "touchPauseButton", "Pause", std::move(pause));
  Place(button.object(), kTopRight, {-40, -30}, {220, 100});
  button.object().Get<engine::UiRect>()->tall = engine::UiPlacement{kTopRight, kTopRight, kTopRight, {-16, -16}, {140, 84}};
}

// Last on the fail panel, so that they draw over its text and controls.
void AddDeathScare(engine::Scene& scene, engine::SceneObject& fail) {
  DeathScare& scare = fail.Add<DeathScare>();
  engine::SceneObject& face = scene.Create("deathFace", &fail);
  face.Add<engine::UiRect>(engine::UiRect::Fill());
  face.Add<engine::Panel>().colour = {0, 0, 0, 1};
  engine::SceneObject& picture = scene.Create("picture", &face);
  Place(picture, kCentre, {0, 0}, {1500, 1500});
  picture.Get<engine::UiRect>()->keepInsideParent = false;  // the face fills the screen, spilling over
  picture.Add<engine::Image>();
  face.SetActive(false);
  engine::SceneObject& flash = scene.Create("deathFlash", &fail);
  flash.Add<engine::UiRect>(engine::UiRect::Fill());
  flash.Add<engine::Panel>();
  flash.SetActive(false);
  scare.face = face;
  scare.flash = flash;
}

// Below the pause panel's controls; the page it opens is made last, to draw over them.
void AddPausedSettings(HudButtons& buttons, engine::SceneObject& pause, Host& host) {
  const engine::Ref<engine::SceneObject> panel(pause);
  engine::Button& more = buttons.Add(pause, "pauseMoreSettingsButton", "More settings", [panel] {
    if (engine::SceneObject* page = panel ? panel->Find(kMoreSettingsPage) : nullptr) OpenMoreSettings(*page);
  }, 0, -190);
  engine::UiRect& place = *more.object().Get<engine::UiRect>();
  place.offset.x = 0;
  place.size.x = 660;
  place.tall->offset.y = -60 - 2 * 112;
  AddMoreSettingsPage(buttons.scene, pause, host);
}

void CoverTheIndicators(engine::SceneObject& hud, std::initializer_list<engine::SceneObject*> panels) {
  for (engine::SceneObject* panel : panels) {
    HudCover& cover = panel->Add<HudCover>();
    for (const char* name : kIndicators) cover.covered.emplace_back(hud.Find(name));
  }
}

// The screen's hud, or a panel of the screen's size standing ahead of `headUp`.
engine::SceneObject& AddHudRoot(engine::Scene& scene, engine::SceneObject* headUp) {
  if (!headUp) {
    engine::SceneObject& hud = scene.Create("Hud");
    hud.Add<engine::UiRect>(engine::UiRect::Fill());
    return hud;
  }
  engine::SceneObject& hud = AddWorldPanel(scene, headUp, "Hud", engine::kReferenceScreen);
  hud.SetLocalPosition({0, 0, -kHeadUpDistance});
  return hud;
}

}  // namespace

engine::SceneObject& BuildRunHud(engine::Scene& scene, const RunHudActions& actions, engine::SceneObject* headUp) {
  engine::SceneObject& hud = AddHudRoot(scene, headUp);
  HudButtons buttons{scene, headUp != nullptr};
  // The normal mode's controller sets the maximum by difficulty; the deaf mode's keeps this one,
  // its seen-wait, so a full gauge is the strike there too.
  BuildRunIndicators(scene, hud, actions.pause ? kDeafSeenWait : 1);
  if (actions.pause)
    BuildPauseControl(scene, hud, actions.pause, buttons.byGaze);
  else
    BuildStrikeAndRunIndicators(scene, hud);
  // Before the captions, which keep clear of them.
  if (actions.host && !buttons.byGaze) BuildTouchButtons(scene, hud, *actions.host, actions.touchPause);
  if (actions.host) {
    Captions& captions = AddCaptionMarks(scene, hud, *actions.host);
    for (const char* name : kIndicators) captions.avoid.emplace_back(hud.Find(name));
    if (headUp) {
      captions.radius = kHeadUpCaptionRadius;
      captions.textUnderArrow = true;
    }
  }

  // Before the eyes a headline keeps to the middle of one eye's view.
  const float headlineWidth = buttons.byGaze ? 1000 : 1500;
  engine::SceneObject& fail = AddPanel(scene, hud, "failPanel", {0.16f, 0.0f, 0.0f, 0.72f});
  engine::Label& note = AddHudLabel(scene, fail, "deathNote", "It saw you looking", buttons.byGaze ? 48 : 56);
  note.bold = true;
  note.color = {0.97f, 0.86f, 0.8f, 1};
  Place(note.object(), kCentre, {0, 110}, {headlineWidth, 140});
  FocusFirst(fail, buttons.Add(fail, "retryButton", "Try again", [actions] { actions.loadScene(actions.retryScene); }, 0, -70));
  buttons.Add(fail, "failMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, 1, -70);
  AddDeathScare(scene, fail);

  engine::SceneObject& pause = AddPanel(scene, hud, "PausePanel", {0, 0, 0, 0.72f});
  engine::Label& title = AddHudLabel(scene, pause, "pauseTitle", "Paused", 80);
  title.bold = true;
  Place(title.object(), kCentre, {0, 120}, {900, 140});
  FocusFirst(pause, buttons.Add(pause, "resumeButton", "Resume", [actions, &pause] {
    actions.resume();
    pause.SetActive(false);
  }, 0, -60));
  buttons.Add(pause, "pauseMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, 1, -60);
  // Sliders and keys want a pointer or keys: not the gaze.
  if (actions.host && !buttons.byGaze) AddPausedSettings(buttons, pause, *actions.host);

  engine::SceneObject& end = AddPanel(scene, hud, "endScreen", {0.01f, 0.03f, 0.02f, 0.86f});
  engine::Label& score = AddHudLabel(scene, end, "scoreText", "Score: 0", 72);
  score.bold = true;
  score.color = {0.78f, 1.0f, 0.84f, 1};
  Place(score.object(), kCentre, {0, 110}, {headlineWidth, 140});
  FocusFirst(end, buttons.Add(end, "endRetryButton", "Play again", [actions] { actions.loadScene(actions.retryScene); }, 0, -80));
  buttons.Add(end, "endMenuButton", "Menu", [actions] { actions.loadScene("Menu"); }, 1, -80);
  engine::Ref<engine::SceneObject> endScreen(end);
  hud.Add<engine::Animator>().OnTrigger("End", [endScreen] {
    if (endScreen) endScreen->SetActive(true);
  });
  CoverTheIndicators(hud, {&fail, &end});
  if (const RotateWithMe* heading = headUp ? headUp->Get<RotateWithMe>() : nullptr)
    for (engine::SceneObject* panel : {&fail, &end}) {
      BeforeTheGaze& stand = panel->Add<BeforeTheGaze>();
      stand.hud = hud;
      stand.head = heading->withWho;
    }
  return hud;
}

RunHudParts FindRunHudParts(engine::SceneObject& hud) {
  auto find = [&](const char* path) { return engine::Ref<engine::SceneObject>(hud.Find(path)); };
  auto label = [&](const char* path) {
    engine::SceneObject* found = hud.Find(path);
    return engine::Ref<engine::Label>(found ? found->Get<engine::Label>() : nullptr);
  };
  return {.timerText = label("timerText"),
          .detectionEye = hud.Find("detectionEye")->Get<engine::Image>(),
          .detectionEyeBar = hud.Find("detectionEyeBar")->Get<engine::Gauge>(),
          .endEye = find("endEye"),
          .hearWarning = find("hearWarning"),
          .runButton = find("runButton"),
          .debugText = label("debugText"),
          .pauseButton = find("pauseButton"),
          .failPanel = find("failPanel"),
          .deathNote = label("failPanel/deathNote"),
          .PausePanel = find("PausePanel"),
          .scoreText = label("endScreen/scoreText"),
          .endAnimation = hud.Get<engine::Animator>()};
}

}  // namespace murk
