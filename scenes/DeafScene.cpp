/*
 * Puts together the scenes that run on the `Deaf` controller: the deaf-mode run, the same run in a
 * headset, and the headset's set-up room. Each begins with the maze, whose `Level` tells where the
 * player starts, then adds the player and fills the controller's fields before the hud is built
 * from it. Both headset scenes also turn the player into a headset body and hang the hud from a
 * head-up holder. The set-up room leaves out the templates, places and guide figures and gets a
 * board of gaze controls.
 */
#include "scenes/DeafScene.h"

#include <algorithm>
#include <string>

#include "content/visuals/Palette.h"
#include "controls/FirstPersonController.h"
#include "controls/SimpleTeleporter.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "run/Deaf.h"
#include "scenes/FocusRim.h"
#include "scenes/GazeControls.h"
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

constexpr float kEyeHeight = 0.8f;  // above the body's centre
constexpr float kBoardDistance = 2.5f;

// The level is handed back because the callers still need it once the geometry stands: its start
// places the player, and the run scenes take their places from it.
Level AddMaze(engine::Scene& scene, const SceneAssets& assets, const std::string& levelName) {
  Level level = LoadLevelOrFallback(assets, levelName, scene.engine().log());
  AddMazeGeometry(scene, level);
  AddLevelVisuals(scene, level);
  AddLightHum(scene, level);
  return level;
}

// The player with `Deaf`, its sight ray from the camera's object, and the guide figures' sound ready.
Deaf& AddPlayer(engine::Scene& scene, Host& host, const Level& level, PlayerEyes eyes, IntroTexts texts) {
  // The body's position is its centre, so the start is raised by kBodyCentreHeight. The level's
  // yaw is negated for the body: a start at 90 degrees gives -90.
  engine::SceneObject& body =
      BuildPlayer(scene, host, level.start.position + glm::vec3(0, kBodyCentreHeight, 0), -level.start.yawDegrees, eyes);
  body.Find("Changeling")->SetActive(true);
  BuildIntroRig(scene, host, body, level, texts);
  Deaf& run = body.Add<Deaf>(host);
  run.thisController = body.Get<FirstPersonController>();
  run.thisAudioSource = body.Get<engine::AudioSource>();
  // The camera's path depends on the rig built for `eyes`, so a renamed object in either rig must
  // be renamed here too.
  run.cameraPos = eyes == PlayerEyes::FirstPersonCharacter ? body.Find("FirstPersonCharacter") : body.Find("CameraRig/MainCamera");
  return run;
}

// The figures of the first ten exit places, each list to its place.
void GiveGuides(engine::Scene& scene, Deaf& run, const Level& level) {
  auto lists = BuildGuideFigures(scene, level, run.object());
  // The smaller count bounds the loop: with 12 lists and room for 10, the last two are dropped;
  // with 7, the remaining three of the controller's lists stay as they were.
  for (std::size_t i = 0; i < std::min(lists.size(), Deaf::kGuideLists); ++i) *run.GuidesOf(i) = std::move(lists[i]);
}

// The set-up scene's board, standing in the room ahead of the start and facing it: the run's start,
// the way back to where the player started, and the menu, side by side below a line of help.
void AddSetUpBoard(engine::Scene& scene, Deaf& run) {
  const engine::SceneObject& body = run.object();
  // Narrow enough for one eye's view, where the lens shows it sharp.
  engine::SceneObject& board = AddWorldPanel(scene, nullptr, "SetUpBoard", {1400, 600});
  // The board has no parent, so these local values are world ones and it stays put when the player
  // moves. The offset is turned by the body: for an unturned body the board stands 0.8 up and 2.5
  // along -z.
  board.SetLocalPosition(body.position() + body.rotation() * glm::vec3(0, kEyeHeight, -kBoardDistance));
  board.SetLocalRotation(body.rotation());
  engine::Label& help = AddLabel(scene, board, "setUpHelp", "Rest your gaze on a control for two seconds to use it", 40);
  help.color = palette::kBone;
  Place(help.object(), engine::anchors::kCentre, {0, 170}, {1200, 90});
  SimpleTeleporter& teleporter = board.Add<SimpleTeleporter>();
  teleporter.teleport = run.object();
  // The click handlers outlive this function, so they hold checked `Ref`s; a press after the
  // controller or the teleporter is gone does nothing.
  const engine::Ref<Deaf> controller(run);
  const engine::Ref<SimpleTeleporter> reset(teleporter);
  struct Control {
    const char* name;
    const char* caption;
    std::function<void()> onClick;
  };
  const Control controls[] = {
      {"startButton", "Start the run", [controller] { if (controller) controller->LoadScene("VR"); }},
      {"resetButton", "Back to the start", [reset] { if (reset) reset->TeleportBack(); }},
      {"menuButton", "Back to the menu", [controller] { if (controller) controller->LoadScene("Menu"); }},
  };
  // The centres fall at -430, 0 and 430. Controls 400 wide leave gaps of 30, and the outer edges
  // at 630 either side stay inside the board's half width of 700. A fourth control would run past
  // the edge.
  float x = -430;
  for (const Control& control : controls) {
    engine::Button& button = AddGazeButton(scene, board, control.name, control.caption, control.onClick, 40);
    Place(button.object(), engine::anchors::kCentre, {x, -150}, {400, 110});
    AddFocusRim(scene, button.object());
    x += 430;
  }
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

void BuildVrScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = AddMaze(scene, assets, "deaf");
  Deaf& run = AddPlayer(scene, host, level, PlayerEyes::CameraRig, IntroTexts::Deaf);
  // This comes after AddPlayer, since it needs the body, and relies on PlayerEyes::CameraRig,
  // which puts the head where it looks for it.
  MakeHeadsetBody(scene, run.object());
  GiveRunTemplatesAndPlaces(scene, run, level);
  GiveGuides(scene, run, level);
  GiveRunClips(run);
  // The head-up holder is the one hud argument the deaf scene doesn't pass; it makes the hud
  // follow the head's heading.
  AddRunHud(scene, host, run, scene.name(), &AddHeadUpHolder(scene, run.object()));
}

void BuildVrSetupScene(engine::Scene& scene, Host& host, const SceneAssets& assets) {
  const Level level = AddMaze(scene, assets, "tutorial");
  Deaf& run = AddPlayer(scene, host, level, PlayerEyes::CameraRig, IntroTexts::Deaf);
  MakeHeadsetBody(scene, run.object());
  // Unlike the two run scenes, this one hands over clips only, with no templates, places or
  // guides.
  GiveRunClips(run);
  AddRunHud(scene, host, run, scene.name(), &AddHeadUpHolder(scene, run.object()));
  AddSetUpBoard(scene, run);
}

}  // namespace murk
