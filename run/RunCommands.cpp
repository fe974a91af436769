/*
 * Builds the console commands that turn or move the player's body, bring the creature and set the
 * time left. Each command looks up the active scene and its run controller when it is run, so
 * nothing found in one scene is kept for the next. Work that needs only the body takes the
 * controller as a plain Behaviour, while work that reaches into the run's fields gets it as its
 * own class. Whatever cannot be done is refused by throwing CommandError.
 */
#include "run/RunCommands.h"

#include <cmath>

#include "controls/BodyCommands.h"
#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "run/PathGuide.h"
#include "run/RunControllers.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// A day: far beyond every difficulty's countdown, and a score of it still fits an int.
constexpr double kLongestTimer = 24 * 60 * 60;

engine::Scene& ActiveScene(engine::Engine& engine) {
  engine::Scene* scene = engine.scenes().active();
  if (!scene) throw CommandError("no scene is loaded");
  return *scene;
}

constexpr const char* kNoRunController = "this scene has no run controller";

engine::Behaviour& AnyRunController(engine::Engine& engine) {
  engine::Behaviour* run = FindRunController(ActiveScene(engine));
  if (!run) throw CommandError(kNoRunController);
  return *run;
}

// Calls `use` with the active scene's run controller, as its own class.
template <class Use>
void WithRunController(engine::Engine& engine, Use use) {
  // `use` is compiled for both Player and Deaf, so it may reach only what RunController grants, or
  // must test for more at compile time. What `use` throws passes straight through.
  if (!VisitRunController(ActiveScene(engine), use)) throw CommandError(kNoRunController);
}

FirstPersonController& Body(const engine::Behaviour& run) {
  FirstPersonController* body = run.object().Get<FirstPersonController>();
  if (!body) throw CommandError("the run controller has no body");
  return *body;
}

// Headings and pitches that look from `from` toward `to`.
float HeadingToward(glm::vec3 from, glm::vec3 to) { return HeadingOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }
// Both helpers build the same look rotation, with y up, and take one angle from it. The two points
// must differ, as a zero offset has no direction to normalize.
float PitchToward(glm::vec3 from, glm::vec3 to) { return PitchOf(glm::quatLookAt(glm::normalize(to - from), {0, 1, 0})); }

void FaceCreature(engine::Engine& engine, const RunController auto& player, bool toward) {
  if (!player.temp) throw CommandError("no creature stands in the run");
  const glm::vec3 eye = engine::MainCamera(ActiveScene(engine)) ? engine::MainCamera(ActiveScene(engine))->object().position()
                                                                : player.object().position();
  // The centre is in the creature's own space, and w = 1 lets the matrix apply its position too.
  // Once the body has vanished, `temp` still stands, so its own position serves instead.
  const glm::vec3 target = player.tempRenderer ? glm::vec3(player.temp->localToWorld() *
                                                           glm::vec4(player.tempRenderer->center, 1))
                                               : player.temp->position();
  // Away is the opposite heading with a level view: a creature at heading 30 gives 210 and pitch
  // 0.
  const float heading = HeadingToward(eye, target);
  if (toward)
    Body(player).Face(heading, PitchToward(eye, target));
  else
    Body(player).Face(heading + 180, 0.0f);
}

// As a player turns toward a caption's arrow: by its angle, the camera's pitch kept.
void FaceCaption(engine::Engine& engine, const ShownCaptions& shownCaptions, const std::string& name) {
  // No value means the scene has no captions at all; an empty list means none is shown now and
  // ends in the last error. The list runs loudest first, so of several captions of one kind the
  // loudest is taken.
  const std::optional<std::vector<CaptionBearing>> captions = shownCaptions(ActiveScene(engine));
  if (!captions) throw CommandError("this scene shows no captions");
  for (const CaptionBearing& caption : *captions) {
    if (caption.what != name) continue;
    FirstPersonController& body = Body(AnyRunController(engine));
    // The caption's angle is relative, so it is added to the present heading: 90 with an angle of
    // -30 gives 60.
    body.Face(HeadingOf(body.object().rotation()) + caption.angle, std::nullopt);
    return;
  }
  throw CommandError("no caption " + name + " is shown now");
}

// A spot DIST across the floor from `target` with a clear line to it, tried first in front of it.
glm::vec3 SpotNear(engine::Scene& scene, const engine::SceneObject& target, float distance) {
  // Without a physics system every direction counts as clear, and the spot in front is taken at
  // once.
  const auto* physics = scene.findSystem<engine::PhysicsWorld>();
  glm::vec3 front = target.forward();
  front.y = 0;
  // A target that faces straight up or down has no direction left on the floor, so -z stands in.
  front = glm::length(front) > 0 ? glm::normalize(front) : glm::vec3(0, 0, -1);
  // Tries eight directions 45 degrees apart, step 0 being the front. The ray goes half a unit past
  // the spot to leave room for the body: for a distance of 3 it tests 3.5. Only layer 0 blocks it.
  // If all eight are blocked, the front spot is used all the same.
  for (int step = 0; step < 8; ++step) {
    const glm::vec3 direction = glm::angleAxis(glm::radians(45.0f * step), glm::vec3(0, 1, 0)) * front;
    const bool clear = !physics || !physics->RayCast(target.position(), direction, distance + 0.5f, engine::LayerBit(0));
    if (clear) return target.position() + direction * distance;
  }
  return target.position() + front * distance;
}

// Puts the body DIST (the argument after the target's words) from `target`, facing it.
void TeleportNear(engine::Engine& engine, const engine::Behaviour& player, const engine::SceneObject& target, const CommandArgs& args,
                  std::size_t distanceAt) {
  const double distance = args.Number(distanceAt, 0, kFarthestPlace);
  const glm::vec3 spot = SpotNear(ActiveScene(engine), target, static_cast<float>(distance));
  Body(player).Teleport(spot);
  // At distance 0 the spot is the target's own position and gives no heading, so the body faces
  // heading 0.
  Body(player).Face(distance > 0 ? HeadingToward(spot, target.position()) : 0.0f, 0.0f);
}

void TeleportToExit(engine::Engine& engine, const RunController auto& player, const CommandArgs& args) {
  // The distance is measured from the spawn point, but the exit must stand as well.
  if (!player.exit || !player.exitSpawn) throw CommandError("no exit stands yet");
  TeleportNear(engine, player, *player.exitSpawn, args, 1);
}

void TeleportToGuide(engine::Engine& engine, const CommandArgs& args) {
  const std::string& name = args.Word(1);
  engine::SceneObject* figure = nullptr;
  ActiveScene(engine).ForEachObject([&](engine::SceneObject& candidate) {
    // The walk goes over every object, so `!figure` keeps the first match. The name alone is not
    // enough: the object must carry a PathGuide.
    if (!figure && candidate.name() == name && candidate.Get<PathGuide>()) figure = &candidate;
  });
  if (!figure) throw CommandError("no guide figure named " + name + " stands in this scene");
  TeleportNear(engine, AnyRunController(engine), *figure, args, 2);
}

// Calls Appear directly, with the same check on `ended` that AppearAfterAWait makes. Nothing here
// stops a wait already under way. The test for a strike from behind is settled per class at
// compile time, so it refuses only outcome 1 in a mode without one.
template <RunController Run>
void Spawn(Run& player, int outcome) {
  if (player.ended) throw CommandError("the run has ended");
  if (outcome == 1 && !StrikesFromBehind<Run>) throw CommandError("this mode has no creature from behind");
  player.Appear(outcome);
}

void Spawn(engine::Engine& engine, const std::string& where) {
  // The outcomes of the creature's draw: 1 behind, 4 phantom, 0 at the nearest spawn point.
  const int outcome = where == "behind" ? 1 : where == "phantom" ? 4 : where == "point" ? 0 : -1;
  // -1 marks an unknown word, refused before any controller is looked for.
  if (outcome < 0) throw CommandError("spawn behind, phantom or point");
  WithRunController(engine, [outcome](RunController auto& player) { Spawn(player, outcome); });
}

void SetTimer(engine::Engine& engine, const CommandArgs& args) {
  const double seconds = args.Number(0, 0, kLongestTimer);
  // Sets timerTime alone; timerTimeInt, which Player's time-out test reads, is not touched here.
  WithRunController(engine, [seconds](RunController auto& player) { player.timerTime = static_cast<float>(seconds); });
}

}  // namespace

// The commands hold `engine` by reference, so it must outlive the returned table.
engine::CommandTable RunCommands(engine::Engine& engine, engine::Command placeAt, ShownCaptions shownCaptions) {
  engine::CommandTable table;
  table.Add({"face", "face enemy|away | face caption KIND",
             "turns the body and camera toward the creature or away from it, or the body the way a caption points",
             [&engine, shownCaptions = std::move(shownCaptions)](const CommandArgs& args) {
               const std::string& where = args.Word(0);
               // Handled apart from the other two because it reads a second word and needs no
               // creature.
               if (where == "caption") return FaceCaption(engine, shownCaptions, args.Word(1));
               if (where != "enemy" && where != "away") throw CommandError("face enemy, face away or face caption KIND");
               WithRunController(engine, [&](const RunController auto& player) {
                 FaceCreature(engine, player, where == "enemy");
               });
             }});
  table.Add({"spawn", "spawn behind|phantom|point",
             "makes the creature come now, as its wait would: behind the player, as a phantom, or at a spawn point",
             [&engine](const CommandArgs& args) { Spawn(engine, args.Word(0)); }});
  table.Add({"timer", "timer SECONDS", "sets the run's time left",
             [&engine](const CommandArgs& args) { SetTimer(engine, args); }});
  table.Add({"teleport", placeAt.usage + " | teleport exit DIST | teleport guide NAME DIST",
             "puts the player at a place, or DIST from the exit's spawn point or from a guide figure, facing it",
             [&engine, placeAt = std::move(placeAt.run)](const CommandArgs& args) {
               // With no argument, or any other first word, the whole list goes on to placeAt
               // unchanged, which then reads it from the first word.
               const std::string target = args.size() > 0 ? args.Word(0) : "";
               if (target == "exit")
                 WithRunController(engine, [&](const RunController auto& player) { TeleportToExit(engine, player, args); });
               else if (target == "guide")
                 TeleportToGuide(engine, args);
               else
                 placeAt(args);
             }});
  return table;
}

}  // namespace murk
