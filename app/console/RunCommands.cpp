/*
 * Registers console commands that press buttons, turn and place the player's body, bring the
 * creature and set the run's time. Handlers look up the active scene when they run and throw
 * CommandError when something they need is absent, which Console::Execute reports with the usage.
 * Commands that touch the run's own fields go through WithRunController, which passes the
 * controller as its concrete class; those that need only its object use AnyRunController. The
 * handlers hold the game by reference, so it must outlive them.
 */
#include "app/console/RunCommands.h"

#include <cmath>

#include "app/Game.h"
#include "app/console/BodyCommands.h"
#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "frontend/Captions.h"
#include "run/PathGuide.h"
#include "run/RunControllers.h"

namespace murk {
namespace {

// A day: far beyond every difficulty's countdown, and a score of it still fits an int.
constexpr double kLongestTimer = 24 * 60 * 60;

engine::Scene& ActiveScene(Game& game) {
  engine::Scene* scene = game.engine().scenes().active();
  if (!scene) throw CommandError("no scene is loaded");
  return *scene;
}

constexpr const char* kNoRunController = "this scene has no run controller";

engine::Behaviour& AnyRunController(Game& game) {
  engine::Behaviour* run = FindRunController(ActiveScene(game));
  if (!run) throw CommandError(kNoRunController);
  return *run;
}

// Calls `use` with the active scene's run controller, as its own class.
template <class Use>
void WithRunController(Game& game, Use use) {
  if (!VisitRunController(ActiveScene(game), use)) throw CommandError(kNoRunController);
}

FirstPersonController& Body(const engine::Behaviour& run) {
  FirstPersonController* body = run.object().Get<FirstPersonController>();
  if (!body) throw CommandError("the run controller has no body");
  return *body;
}

void Click(Game& game, const std::string& name) {
  engine::SceneObject* object = nullptr;
  ActiveScene(game).ForEachObject([&](engine::SceneObject& candidate) {
    // The visit goes on after a match, so the test on `object` keeps the first of several objects
    // with one name.
    if (!object && candidate.name() == name) object = &candidate;
  });
  if (!object) throw CommandError("no object named " + name);
  engine::Button* button = object->Get<engine::Button>();
  if (!button) throw CommandError(name + " is not a button");
  // Taken before the click, because what the button does may remove the object. The path is
  // recorded only once the click has been accepted.
  const std::string path = object->Path();
  if (!button->Click()) throw CommandError(name + " cannot be clicked now (hidden or disabled)");
  game.recorder().NoteClick(path);
}

// Headings and pitches that look from `from` toward `to`.
float HeadingToward(glm::vec3 from, glm::vec3 to) { return HeadingOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }
// The two points must differ, since a zero vector has no direction to normalize.
float PitchToward(glm::vec3 from, glm::vec3 to) { return PitchOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }

void FaceCreature(Game& game, const RunController auto& player, bool toward) {
  if (!player.temp) throw CommandError("no creature stands in the run");
  // Angles are measured from the camera where there is one, otherwise from the controller's
  // object.
  const glm::vec3 eye = engine::MainCamera(ActiveScene(game)) ? engine::MainCamera(ActiveScene(game))->object().position()
                                                                : player.object().position();
  // The renderer's center is in the creature's local space; the 1 in the fourth component makes
  // the matrix apply its translation too. Without a renderer the object's origin is the target.
  const glm::vec3 target = player.tempRenderer ? glm::vec3(player.temp->localToWorld() *
                                                           glm::vec4(player.tempRenderer->center, 1))
                                               : player.temp->position();
  // Facing away adds half a turn and levels the view: a heading of 30 toward the creature becomes
  // 210, with pitch 0.
  const float heading = HeadingToward(eye, target);
  if (toward)
    Body(player).Face(heading, PitchToward(eye, target));
  else
    Body(player).Face(heading + 180, 0.0f);
}

// As a player turns toward a caption's arrow: by its angle, the camera's pitch kept.
void FaceCaption(Game& game, const std::string& name) {
  const Captions* captions = Captions::Find(ActiveScene(game));
  if (!captions) throw CommandError("this scene shows no captions");
  for (const LiveCaption& caption : captions->live()) {
    if (CaptionName(caption.what) != name) continue;
    FirstPersonController& body = Body(AnyRunController(game));
    // The caption's angle is relative to the body: at heading 90, an angle of -30 turns it to 60.
    body.Face(HeadingOf(body.object().rotation()) + caption.angle, std::nullopt);
    return;
  }
  throw CommandError("no caption " + name + " is shown now");
}

// A spot DIST across the floor from `target` with a clear line to it, tried first in front of it.
glm::vec3 SpotNear(engine::Scene& scene, const engine::SceneObject& target, float distance) {
  const auto* physics = scene.findSystem<engine::PhysicsWorld>();
  glm::vec3 front = target.forward();
  front.y = 0;
  // A target facing straight up or down has nothing left once y is dropped, so -Z stands in for
  // its front.
  front = glm::length(front) > 0 ? glm::normalize(front) : glm::vec3(0, 0, -1);
  // Tries eight directions 45 degrees apart, from the front (step 0) to 315 degrees (step 7), and
  // takes the first clear one.
  for (int step = 0; step < 8; ++step) {
    const glm::vec3 direction = glm::angleAxis(glm::radians(45.0f * step), glm::vec3(0, 1, 0)) * front;
    // The ray reaches 0.5 past the spot, so a distance of 2 needs 2.5 clear and the body does not
    // end up right against a wall. Only layer 0 blocks it, and a scene without physics counts as
    // clear.
    const bool clear = !physics || !physics->RayCast(target.position(), direction, distance + 0.5f, engine::LayerBit(0));
    if (clear) return target.position() + direction * distance;
  }
  // With all eight directions blocked, the front spot is used all the same, so the caller gets a
  // place in every case.
  return target.position() + front * distance;
}

// Puts the body DIST (the argument after the target's words) from `target`, facing it.
void TeleportNear(Game& game, const engine::Behaviour& player, const engine::SceneObject& target, const CommandArgs& args,
                  std::size_t distanceAt) {
  // `distanceAt` is the index of DIST among the words: 1 in `exit DIST`, 2 in `guide NAME DIST`.
  const double distance = args.Number(distanceAt, 0, kFarthestPlace);
  const glm::vec3 spot = SpotNear(ActiveScene(game), target, static_cast<float>(distance));
  Body(player).Teleport(spot);
  // At distance 0 the spot is the target itself and there is no direction to face, so the heading
  // is set to 0.
  Body(player).Face(distance > 0 ? HeadingToward(spot, target.position()) : 0.0f, 0.0f);
}

void TeleportToExit(Game& game, const RunController auto& player, const CommandArgs& args) {
  // The distance is measured from the exit's spawn point, but both objects must exist.
  if (!player.exit || !player.exitSpawn) throw CommandError("no exit stands yet");
  TeleportNear(game, player, *player.exitSpawn, args, 1);
}

void TeleportToGuide(Game& game, const CommandArgs& args) {
  const std::string& name = args.Word(1);
  engine::SceneObject* figure = nullptr;
  ActiveScene(game).ForEachObject([&](engine::SceneObject& candidate) {
    // The name alone is not enough: an object of the same name without a PathGuide is passed over.
    if (!figure && candidate.name() == name && candidate.Get<PathGuide>()) figure = &candidate;
  });
  if (!figure) throw CommandError("no guide figure named " + name + " stands in this scene");
  TeleportNear(game, AnyRunController(game), *figure, args, 2);
}

template <RunController Run>
void Spawn(Run& player, int outcome) {
  if (player.ended) throw CommandError("the run has ended");
  // Whether a mode has this outcome is known from the controller's type, so it is refused before
  // Appear is called.
  if (outcome == 1 && !StrikesFromBehind<Run>) throw CommandError("this mode has no creature from behind");
  player.Appear(outcome);
}

void Spawn(Game& game, const std::string& where) {
  // The outcomes of the creature's draw: 1 behind, 4 phantom, 0 at the nearest spawn point.
  const int outcome = where == "behind" ? 1 : where == "phantom" ? 4 : where == "point" ? 0 : -1;
  if (outcome < 0) throw CommandError("spawn behind, phantom or point");
  WithRunController(game, [outcome](RunController auto& player) { Spawn(player, outcome); });
}

void SetTimer(Game& game, const CommandArgs& args) {
  // The first 0 is the argument's index, the second the lowest time accepted.
  const double seconds = args.Number(0, 0, kLongestTimer);
  WithRunController(game, [seconds](RunController auto& player) { player.timerTime = static_cast<float>(seconds); });
}

}  // namespace

void AddRunCommands(Console& console, Game& game) {
  // The name is the whole rest of the line, so one with blanks needs no quotes; quotes typed here
  // would count as part of the name.
  console.Add({"click", "click NAME", "clicks the button object named NAME, as a press by hand",
               [&](const CommandArgs& args) { Click(game, args.rest()); }});
  console.Add({"face", "face enemy|away | face caption KIND",
               "turns the body and camera toward the creature or away from it, or the body the way a caption points",
               [&](const CommandArgs& args) {
                 const std::string& where = args.Word(0);
                 if (where == "caption") return FaceCaption(game, args.Word(1));
                 if (where != "enemy" && where != "away") throw CommandError("face enemy, face away or face caption KIND");
                 WithRunController(game, [&](const RunController auto& player) {
                   FaceCreature(game, player, where == "enemy");
                 });
               }});
  console.Add({"spawn", "spawn behind|phantom|point",
               "makes the creature come now, as its wait would: behind the player, as a phantom, or at a spawn point",
               [&](const CommandArgs& args) { Spawn(game, args.Word(0)); }});
  console.Add({"timer", "timer SECONDS", "sets the run's time left",
               [&](const CommandArgs& args) { SetTimer(game, args); }});
  // `teleport exit DIST` joins the body's own `teleport X Y Z`.
  const auto found = console.commands().find("teleport");
  // Copied before Add below replaces the `teleport` entry it comes from. The body's own command
  // must already be registered by then: added later, it would replace this one and the exit and
  // guide forms would be lost.
  Console::Handler placeAt = found != console.commands().end() ? found->second.run : nullptr;
  const std::string usage = found != console.commands().end() ? found->second.usage + " | " : "";
  console.Add({"teleport", usage + "teleport exit DIST | teleport guide NAME DIST",
               "puts the player at a place, or DIST from the exit's spawn point or from a guide figure, facing it",
               [&game, placeAt](const CommandArgs& args) {
                 // A bare `teleport` gives an empty target and goes on to the earlier handler, as
                 // `teleport 1 2 3` does.
                 const std::string target = args.size() > 0 ? args.Word(0) : "";
                 if (target == "exit")
                   WithRunController(game, [&](const RunController auto& player) { TeleportToExit(game, player, args); });
                 else if (target == "guide")
                   TeleportToGuide(game, args);
                 else if (placeAt)
                   placeAt(args);
                 else
                   throw CommandError("teleport exit DIST or teleport guide NAME DIST");
               }});
}

}  // namespace murk
