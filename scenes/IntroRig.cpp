/*
 * Builds the intro of a run: a camera that glides through the maze to the player's start, the
 * objective texts with a skip button, and the run's screen effect. BuildIntroRig first makes the
 * controller with its animator and the empty view object, because the later steps hang the camera
 * and canvas under that view and store references to their parts in the controller. The camera's
 * route comes from a breadth-first search over the level grid. A skip goes from the button to the
 * controller, while the camera path listens separately for the animator's "Skip" trigger and jumps
 * to its end.
 */
#include "scenes/IntroRig.h"

#include <algorithm>
#include <deque>
#include <string>

#include "controls/ComfortLook.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "frontend/IntroCameraPath.h"
#include "frontend/IntroController.h"
#include "frontend/IntroObjective.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "scenes/SceneKit.h"
#include "scenes/level/Level.h"

namespace murk {
namespace {

// Added both to the level's floor for the cells on the way and to the start position for the last
// point.
constexpr float kEyeHeight = 1.7f;
// The camera walks about this many cells in the intro's 35 seconds: a slow, wary pace.
constexpr int kPathCells = 24;

// Needs controller.thisAnimator to be set already, since the "Skip" handler is registered on it
// here.
void AddIntroView(engine::Scene& scene, engine::SceneObject& intro, IntroController& controller, const Level& level) {
  engine::SceneObject& view = scene.Create("IntroCamera", &intro);
  auto& path = view.Add<IntroCameraPath>();
  path.waypoints = IntroWaypoints(level, kPathCells);
  path.duration = static_cast<float>(IntroController::kIntroSeconds);
  controller.thisCamera = view.Add<engine::Camera>();
  controller.thisRP = path;
  // The handler holds a tracked reference and tests it, so a trigger that fires after the camera
  // path is gone does nothing.
  const engine::Ref<IntroCameraPath> skipped(path);
  controller.thisAnimator->OnTrigger("Skip", [skipped] {
    if (skipped) skipped->JumpToEnd();
  });
}

void AddIntroTexts(engine::Scene& scene, engine::SceneObject& intro, IntroController& controller, Host& host,
                   IntroTexts texts) {
  // Low in the middle, clear of the run's own display at the top and its controls in the corners.
  using engine::anchors::kBottom, engine::anchors::kTopRight;
  engine::SceneObject& canvas = scene.Create("IntroCanvas", &intro);
  canvas.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& navigator = canvas.Add<engine::FocusNavigator>();
  // The difficulty is read once, while the rig is built, so it must be in the preferences before
  // then; a later change does not alter these texts.
  const IntroObjective objective = IntroObjectiveFor(host.prefs.GetInt(keys::kDifficulty), texts);
  engine::Label& goal = AddLabel(scene, canvas, "tutText1", objective.goal, 44);
  goal.bold = true;
  // Upright, both take the screen's width less a margin, the goal on two lines.
  constexpr float kTallWidth = engine::kTallReferenceScreen.x - 40;
  // The first placement is for a wide screen; the `tall` one is higher and twice as deep, 140
  // instead of 70, to hold the second line.
  goal.object().Add<engine::UiRect>(kBottom, kBottom, glm::vec2(0, 360), glm::vec2(1500, 70)).tall =
      engine::UiPlacement{kBottom, kBottom, kBottom, {0, 480}, {kTallWidth, 140}};
  controller.tutText1 = goal;
  engine::Label& hint = AddLabel(scene, canvas, "tutText2", std::string(objective.hint), 28);
  hint.alignment = engine::TextAlign::Left;
  hint.object().Add<engine::UiRect>(kBottom, kBottom, glm::vec2(0, 190), glm::vec2(900, 150)).tall =
      engine::UiPlacement{kBottom, kBottom, kBottom, {0, 190}, {kTallWidth, 270}};
  controller.tutText2 = hint;
  const engine::Ref<IntroController> skip(controller);
  engine::Button& button = AddButton(scene, canvas, "skipButton", "Skip", [skip] {
    if (skip) skip->Skip();
  });
  button.object().Get<engine::Label>()->fontSize = 30;
  button.object().Add<engine::UiRect>(kTopRight, kTopRight, glm::vec2(-60, -60), glm::vec2(220, 70));
  navigator.Focus(button);  // Enter or the pad's A skips
}

}  // namespace

// Searches outward from the player's cell, picks a cell `cells` steps away or the farthest
// reachable one, and lists the way back. With 24 cells the result is 24 cell centres and then the
// standing point, 25 in all.
std::vector<glm::vec3> IntroWaypoints(const Level& level, int cells) {
  const LevelGrid& grid = level.grid;
  const std::optional<CellIndex> start = grid.CellUnder(level.start.position);
  const float eye = level.floorHeight + kEyeHeight;
  const glm::vec3 standing = level.start.position + glm::vec3(0, kEyeHeight, 0);
  // A start outside the grid leaves nothing to search, so the camera gets the standing point
  // alone.
  if (!start) return {standing};
  // Breadth first from the start; the way back along the parents is the shortest way there.
  auto slot = [&](CellIndex at) { return static_cast<std::size_t>(at.row * grid.columns + at.column); };
  std::vector<int> parent(grid.cells.size(), -1);
  // Steps from the start; -1 also marks a cell as not yet reached, which keeps the search from
  // queuing a cell twice.
  std::vector<int> steps(grid.cells.size(), -1);
  std::deque<CellIndex> frontier{*start};
  steps[slot(*start)] = 0;
  CellIndex farthest = *start;
  while (!frontier.empty()) {
    const CellIndex at = frontier.front();
    frontier.pop_front();
    // Cells leave the queue in order of distance, so the strict comparison keeps the first cell
    // found at the greatest distance.
    if (steps[slot(at)] > steps[slot(farthest)]) farthest = at;
    if (steps[slot(at)] >= cells) break;
    for (const CellIndex next : {CellIndex{at.column + 1, at.row}, CellIndex{at.column - 1, at.row},
                                 CellIndex{at.column, at.row + 1}, CellIndex{at.column, at.row - 1}}) {
      // IsOpen is asked first, so `slot` indexes the arrays only for cells the grid accepts.
      if (!grid.IsOpen(next) || steps[slot(next)] >= 0) continue;
      steps[slot(next)] = steps[slot(at)] + 1;
      parent[slot(next)] = static_cast<int>(slot(at));
      frontier.push_back(next);
    }
  }
  std::vector<glm::vec3> waypoints;
  // Following parents from the far cell already gives the camera's order, so nothing is reversed.
  // The start cell is left out, as the standing point replaces its centre. An index splits back
  // into column and row: with 10 columns, 23 is column 3, row 2.
  for (int at = static_cast<int>(slot(farthest)); at != static_cast<int>(slot(*start)); at = parent[static_cast<std::size_t>(at)])
    waypoints.push_back(grid.CentreOf({at % grid.columns, at / grid.columns}, eye));
  waypoints.push_back(standing);
  return waypoints;
}

// Sets the animator and the view on the controller before returning, as BuildIntroRig dereferences
// the view at once and AddIntroView uses the animator.
IntroController& AddIntroController(engine::Scene& scene, Host& host, engine::SceneObject& player) {
  player.SetActive(false);
  engine::SceneObject& holder = scene.Create("IntroController");
  auto& controller = holder.Add<IntroController>(host);
  controller.player = player;
  controller.thisAnimator = holder.Add<engine::Animator>();
  controller.intro = scene.Create("intro");
  return controller;
}

void BuildIntroRig(engine::Scene& scene, Host& host, engine::SceneObject& player, const Level& level, IntroTexts texts) {
  IntroController& controller = AddIntroController(scene, host, player);
  engine::SceneObject& intro = *controller.intro;
  AddIntroView(scene, intro, controller, level);
  AddIntroTexts(scene, intro, controller, host, texts);
  // The screen's after-treatment: the intro shows or hides it by the effects setting for the whole run.
  engine::SceneObject& effect = scene.Create("effect");
  // This object is made at the scene's root and not under the intro view, so switching the view
  // off does not take it along.
  effect.Add<engine::PostEffect>();
  controller.effect = effect;
  scene.Create("ComfortLook").Add<ComfortLook>(host);
}

}  // namespace murk
