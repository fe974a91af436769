#include "app/console/RunCommands.h"

#include <cmath>

#include "app/Game.h"
#include "app/console/RunAccess.h"
#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"

namespace murk {
namespace {

engine::Scene& ActiveScene(Game& game) {
  engine::Scene* scene = game.engine().scenes().active();
  if (!scene) throw CommandError("no scene is loaded");
  return *scene;
}

RunAccess RunController(Game& game) {
  std::optional<RunAccess> run = FindRunController(ActiveScene(game));
  if (!run) throw CommandError("this scene has no run controller");
  return *run;
}

FirstPersonController& Body(const RunAccess& run) {
  if (!run.body) throw CommandError("the run controller has no body");
  return *run.body;
}

void Click(Game& game, const std::string& name) {
  engine::SceneObject* object = nullptr;
  ActiveScene(game).ForEachObject([&](engine::SceneObject& candidate) {
    if (!object && candidate.name() == name) object = &candidate;
  });
  if (!object) throw CommandError("no object named " + name);
  engine::Button* button = object->Get<engine::Button>();
  if (!button) throw CommandError(name + " is not a button");
  if (!button->Click()) throw CommandError(name + " cannot be clicked now (hidden or disabled)");
}

// Headings and pitches that look from `from` toward `to`.
float HeadingToward(glm::vec3 from, glm::vec3 to) { return HeadingOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }
float PitchToward(glm::vec3 from, glm::vec3 to) { return PitchOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }

void FaceCreature(Game& game, bool toward) {
  const RunAccess player = RunController(game);
  if (!player.temp) throw CommandError("no creature stands in the run");
  const glm::vec3 eye = engine::MainCamera(ActiveScene(game)) ? engine::MainCamera(ActiveScene(game))->object().position()
                                                                : player.controller.object().position();
  const glm::vec3 target = player.tempRenderer ? glm::vec3(player.temp->localToWorld() *
                                                           glm::vec4(player.tempRenderer->center, 1))
                                               : player.temp->position();
  const float heading = HeadingToward(eye, target);
  if (toward)
    Body(player).Face(heading, PitchToward(eye, target));
  else
    Body(player).Face(heading + 180, 0.0f);
}

// A spot DIST away from the exit's spawn point with a clear line to it, tried first in front of the exit.
glm::vec3 SpotNearExit(engine::Scene& scene, const engine::SceneObject& spawn, float distance) {
  const auto* physics = scene.findSystem<engine::PhysicsWorld>();
  glm::vec3 front = spawn.forward();
  front.y = 0;
  front = glm::length(front) > 0 ? glm::normalize(front) : glm::vec3(0, 0, -1);
  for (int step = 0; step < 8; ++step) {
    const glm::vec3 direction = glm::angleAxis(glm::radians(45.0f * step), glm::vec3(0, 1, 0)) * front;
    const bool clear = !physics || !physics->RayCast(spawn.position(), direction, distance + 0.5f, engine::LayerBit(0));
    if (clear) return spawn.position() + direction * distance;
  }
  return spawn.position() + front * distance;
}

void TeleportToExit(Game& game, const CommandArgs& args) {
  const double distance = args.Number(1);
  if (distance < 0) throw CommandError("the distance cannot be negative");
  const RunAccess player = RunController(game);
  if (!player.exit || !player.exitSpawn) throw CommandError("no exit stands yet");
  const engine::SceneObject& spawn = *player.exitSpawn;
  const glm::vec3 spot = SpotNearExit(ActiveScene(game), spawn, static_cast<float>(distance));
  Body(player).Teleport(spot);
  Body(player).Face(distance > 0 ? HeadingToward(spot, spawn.position()) : 0.0f, 0.0f);
}

void Spawn(Game& game, const std::string& where) {
  // The outcomes of the creature's draw: 1 behind, 4 phantom, 0 at the nearest spawn point.
  const int outcome = where == "behind" ? 1 : where == "phantom" ? 4 : where == "point" ? 0 : -1;
  if (outcome < 0) throw CommandError("spawn behind, phantom or point");
  const RunAccess player = RunController(game);
  if (player.ended) throw CommandError("the run has ended");
  player.appear(outcome);
}

void SetTimer(Game& game, double seconds) {
  if (seconds < 0) throw CommandError("the time left cannot be negative");
  RunController(game).timerTime = static_cast<float>(seconds);
}

}  // namespace

void AddRunCommands(Console& console, Game& game) {
  console.Add({"click", "click NAME", "clicks the button object named NAME, as a press by hand",
               [&](const CommandArgs& args) { Click(game, args.rest()); }});
  console.Add({"face", "face enemy|away", "turns the body and camera toward the creature, or away from it",
               [&](const CommandArgs& args) {
                 const std::string& where = args.Word(0);
                 if (where != "enemy" && where != "away") throw CommandError("face enemy or face away");
                 FaceCreature(game, where == "enemy");
               }});
  console.Add({"spawn", "spawn behind|phantom|point",
               "makes the creature come now, as its wait would: behind the player, as a phantom, or at a spawn point",
               [&](const CommandArgs& args) { Spawn(game, args.Word(0)); }});
  console.Add({"timer", "timer SECONDS", "sets the run's time left",
               [&](const CommandArgs& args) { SetTimer(game, args.Number(0)); }});
  // `teleport exit DIST` joins the body's own `teleport X Y Z`.
  const auto found = console.commands().find("teleport");
  Console::Handler placeAt = found != console.commands().end() ? found->second.run : nullptr;
  const std::string usage = found != console.commands().end() ? found->second.usage + " | " : "";
  console.Add({"teleport", usage + "teleport exit DIST",
               "puts the player at a place, or DIST from the exit's spawn point facing it",
               [&game, placeAt](const CommandArgs& args) {
                 if (args.size() > 0 && args.Word(0) == "exit")
                   TeleportToExit(game, args);
                 else if (placeAt)
                   placeAt(args);
                 else
                   throw CommandError("teleport exit DIST");
               }});
}

}  // namespace murk
