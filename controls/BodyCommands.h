#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CommandTable.h"

namespace engine {
class Engine;
}  // namespace engine

namespace murk {

class VrDisplay;

// How far from the origin a command may put the player: far beyond any maze, yet well inside what the
// physics world and a float keep exact enough.
constexpr double kFarthestPlace = 1e5;

// The player body's and the input's commands: press, release, key, axis, mouse, focus, touch,
// teleport, look, head, gaze, recentre, vr. `headTurnedByHand` hears each turn of the head made by
// `head` and `gaze` (the replay keeps them).
engine::CommandTable BodyCommands(engine::Engine& engine, VrDisplay& vr, std::function<void()> headTurnedByHand);
// What `head` and `gaze` do to the scene beside the tracker: the gaze pointer's head turned at once
// (a replay does it again where the run had it); nothing without a gaze pointer.
void TurnGazeHead(engine::Engine& engine, glm::quat rotation);

}  // namespace murk
