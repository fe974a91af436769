/*
 * Turns level data into static collision boxes and place objects, and builds labels and buttons
 * for the interface, which get no position or size until the caller passes their object to Place.
 */
#include "scenes/SceneKit.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Visibility.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "scenes/PlayerRig.h"
#include "scenes/level/Level.h"

namespace murk {

// Only the centres move by `offset`; the half extents go in unchanged, so the maze is shifted
// whole and never scaled.
void AddMazeGeometry(engine::Scene& scene, const Level& level, glm::vec3 offset) {
  auto& physics = scene.system<engine::PhysicsWorld>();
  for (const Box& wall : level.walls) physics.AddStaticBox(wall.center + offset, wall.halfExtents);
  physics.AddStaticBox(level.floorSlab.center + offset, level.floorSlab.halfExtents);
  physics.AddStaticBox(level.ceilingSlab.center + offset, level.ceilingSlab.halfExtents);
  scene.system<engine::Visibility>();
}

engine::Ref<engine::SceneObject> AddPlace(engine::Scene& scene, engine::SceneObject& group, const std::string& name,
                                          const Placement& placement) {
  engine::SceneObject& place = scene.Create(name, &group);
  // Level places lie on the floor, while the objects put there are set by their body's centre: a
  // place at height 0 ends up at 0.9.
  place.SetLocalPosition(placement.position + glm::vec3(0, kBodyCentreHeight, 0));
  place.SetLocalRotation(placement.rotation());
  return place;
}

// Adds a new UiRect on each call, so use it once per object and change that rectangle afterwards.
void Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  object.Add<engine::UiRect>(anchor, anchor, offset, size);
}

engine::Label& AddLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                        int fontSize) {
  engine::Label& label = scene.Create(std::move(name), &parent).Add<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

engine::Button& AddButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                          std::function<void()> onClick) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  engine::Button& button = object.Add<engine::Button>();
  button.OnClick(std::move(onClick));
  // The caption shares the button's object, so callers restyle it through
  // `button.object().Get<engine::Label>()`.
  object.Add<engine::Label>().text = std::move(caption);
  return button;
}

}  // namespace murk
