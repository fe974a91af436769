#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "frontend/IntroObjective.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

class IntroController;
struct Host;
struct Level;

// The intro of a run scene: "IntroController" (with the "Skip" trigger's animator) and the intro
// view "intro": its camera gliding through the maze to where the player stands, the objective
// texts tutText1 and tutText2, the skip control "skipButton", and the effects object "effect".
// The player's object is switched off until the intro hands over.
void BuildIntroRig(engine::Scene& scene, Host& host, engine::SceneObject& player, const Level& level,
                   IntroTexts texts = IntroTexts::Normal);

// The rig's controller and its parts: the player switched off until the controller hands over, the
// "IntroController" with its animator, and the empty intro view "intro".
IntroController& AddIntroController(engine::Scene& scene, Host& host, engine::SceneObject& player);

// The intro camera's way to the player's start: cell centres at eye height along the shortest way
// through the maze, about `cells` cells long (shorter where the maze is), ending at the start.
std::vector<glm::vec3> IntroWaypoints(const Level& level, int cells);

}  // namespace murk
