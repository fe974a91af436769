/*
 * Stands the guide figures at the places the level gives each exit and hands them back grouped by
 * exit. BuildGuideFigures walks the exits, and AddFigure makes one figure at a time with its drawn
 * body, trigger volume and PathGuide; AddGuideFigureBody can also be called alone for an object
 * that needs just the drawn body.
 */
#include "scenes/GuideFigures.h"

#include "engine/physics/Collider.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"
#include "run/PathGuide.h"
#include "scenes/PlayerRig.h"
#include "scenes/level/Level.h"

namespace murk {
namespace {

// The figure's origin is at the body's centre height, so distances to it are taken across the floor.
engine::SceneObject& AddFigure(engine::Scene& scene, engine::SceneObject& group, const std::string& name,
                               const Placement& place, engine::SceneObject& player) {
  engine::SceneObject& figure = scene.Create(name, &group);
  figure.SetLocalPosition(place.position + glm::vec3(0, kBodyCentreHeight, 0));
  figure.SetLocalRotation(place.rotation());
  AddGuideFigureBody(figure);
  figure.Add<engine::Collider>(glm::vec3(0.3f, 0.9f, 0.3f), glm::vec3(0), kGuideLayer, true);
  figure.Add<PathGuide>().player = player;
  return figure;
}

}  // namespace

void AddGuideFigureBody(engine::SceneObject& figure) {
  // Around the robe and the pointing arm.
  figure.Add<engine::VisibleBody>(glm::vec3(0.6f, 0.93f, 0.6f), glm::vec3(0.15f, 0.02f, -0.15f), "path_guide", "guide");
}

std::vector<std::vector<engine::Ref<engine::SceneObject>>> BuildGuideFigures(engine::Scene& scene, const Level& level,
                                                                             engine::SceneObject& player) {
  engine::SceneObject& group = scene.Create("Guides");
  std::vector<std::vector<engine::Ref<engine::SceneObject>>> lists;
  for (const ExitPlace& exit : level.exits) {
    // An exit without guides still gets its empty list, so a list's index stays the index of its
    // exit in the level.
    auto& list = lists.emplace_back();
    // Names count from 1: the second guide of the exit numbered 3 is "Guide3-2".
    for (std::size_t i = 0; i < exit.guides.size(); ++i)
      list.push_back(AddFigure(scene, group, "Guide" + std::to_string(exit.number) + "-" + std::to_string(i + 1),
                               exit.guides[i], player));
  }
  return lists;
}

}  // namespace murk
