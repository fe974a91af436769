/*
 * Builds the table of text commands that act as the player's hands, body and head. One group feeds
 * keys, buttons, axes, mouse, touches and focus into the injected input; another moves the
 * first-person controller of the active scene; the last turns the VR head or switches the display.
 * Handlers look up the input backend, player or gaze pointer anew at each call, so the table can
 * be built before a scene is active. What can't be done is reported by throwing CommandError.
 */
#include "controls/BodyCommands.h"

#include <optional>

#include "controls/FirstPersonController.h"
#include "controls/GazePointer.h"
#include "controls/HeadPose.h"
#include "engine/Engine.h"
#include "engine/input/InjectedInput.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// What the commands reach: the engine's input and scenes, the headset's head, and who keeps a turn
// of the head made by hand.
struct Body {
  engine::Engine& engine;
  VrDisplay& vr;
  // Called at the end of every TurnHead without a check, so it must hold a function: calling an
  // empty std::function throws.
  std::function<void()> headTurnedByHand;
};

// The cast gives null when the backend is of another type, and the command then ends in an error.
// Since this is asked per command, the rest of the table still works with real devices.
engine::InjectedInput& Injected(engine::Engine& engine) {
  auto* injected = dynamic_cast<engine::InjectedInput*>(&engine.input().backend());
  if (!injected) throw CommandError("input comes from real devices; it is injected only headless");
  return *injected;
}

const std::string& ButtonName(engine::Engine& engine, const CommandArgs& args) {
  const std::string& name = args.Word(0);
  if (!engine.input().HasButton(name)) throw CommandError("there is no button named \"" + name + "\"");
  return name;
}

// Turns beyond this many degrees lose the float's precision.
constexpr double kWidestTurn = 1e6;
// Pixels and axis values.
constexpr double kLargestInput = 1e6;

// The limit is handed over while the number is still a double, before it is narrowed. Close to 1e6
// neighbouring floats are 0.0625 apart, so larger limits would cost visible precision.
float Float(const CommandArgs& args, std::size_t index, double largest = kLargestInput) {
  return static_cast<float>(args.Number(index, -largest, largest));
}

glm::vec2 Point(const CommandArgs& args, std::size_t first) { return {Float(args, first), Float(args, first + 1)}; }

void Touch(engine::Engine& engine, const CommandArgs& args) {
  engine::InjectedInput& input = Injected(engine);
  const std::string& action = args.Word(0);
  const int id = args.Int(1);
  const glm::vec2 position = Point(args, 2);
  if (action == "down") {
    if (!input.TouchDown(id, position)) throw CommandError("finger " + std::to_string(id) + " is already down");
  } else if (action == "move" || action == "up") {
    // The input itself knows which fingers are down and answers false for one that is not. So
    // "touch move 1 200 300" without an earlier "touch down 1 ..." ends in the error below.
    const bool known = action == "move" ? input.TouchMove(id, position) : input.TouchUp(id, position);
    if (!known) throw CommandError("finger " + std::to_string(id) + " is not down");
  } else {
    throw CommandError("the action is down, move or up, not " + action);
  }
}

// The walk can't be stopped early, so the check inside keeps the first controller found and passes
// over later ones. With no active scene the pointer stays null and the error is the same as for a
// scene without a player.
FirstPersonController& PlayerBody(engine::Engine& engine) {
  FirstPersonController* body = nullptr;
  if (engine::Scene* scene = engine.scenes().active())
    scene->ForEachObject([&](engine::SceneObject& object) {
      if (!body) body = object.Get<FirstPersonController>();
    });
  if (!body) throw CommandError("there is no player: no first-person controller in the active scene");
  return *body;
}

void Teleport(engine::Engine& engine, const CommandArgs& args) {
  if (args.size() < 3 || args.size() > 5) throw CommandError("usage: teleport X Y Z [YAW [PITCH]]");
  const glm::vec3 position(Float(args, 0, kFarthestPlace), Float(args, 1, kFarthestPlace), Float(args, 2, kFarthestPlace));
  // Four words give a yaw alone, five a yaw and a pitch; a pitch can't come without a yaw. All the
  // numbers are read before the player is touched, so a bad YAW can't leave the body moved but not
  // turned.
  const std::optional<float> yaw = args.size() > 3 ? std::optional(Float(args, 3, kWidestTurn)) : std::nullopt;
  const std::optional<float> pitch = args.size() > 4 ? std::optional(Float(args, 4, kWidestTurn)) : std::nullopt;
  FirstPersonController& body = PlayerBody(engine);
  body.Teleport(position);
  if (yaw) body.Face(*yaw, pitch);
}

GazePointer* FindGaze(engine::Engine& engine) {
  GazePointer* gaze = nullptr;
  if (engine::Scene* scene = engine.scenes().active())
    scene->ForEachObject([&](engine::SceneObject& object) {
      if (!gaze) gaze = object.Get<GazePointer>();
    });
  return gaze;
}

// Returns only a pointer whose head is set, so callers use the head without checking it again.
GazePointer& Gaze(engine::Engine& engine) {
  GazePointer* gaze = FindGaze(engine);
  if (!gaze || !gaze->head) throw CommandError("there is no gaze: no gaze pointer with a head in the active scene");
  return *gaze;
}

// The head is where the tracker puts it, so a turn made here lasts until the devices move it on.
void TurnHead(const Body& body, engine::SceneObject& head, glm::quat rotation) {
  // The scene's head is turned at once, and the tracker is given the same rotation so that the two
  // agree. The callback comes last, when both already hold the new turn.
  head.SetLocalRotation(rotation);
  body.vr.head().Set(rotation);
  body.headTurnedByHand();
}

}  // namespace

// Unlike the head command, this turns only the scene's object: the tracker is not set and the
// callback not called. With no active scene, gaze pointer or head it does nothing and throws
// nothing.
void TurnGazeHead(engine::Engine& engine, glm::quat rotation) {
  if (GazePointer* gaze = FindGaze(engine); gaze && gaze->head) gaze->head->SetLocalRotation(rotation);
}

namespace {

void Head(const Body& body, const CommandArgs& args) {
  const HeadPose pose{Float(args, 0, kWidestTurn), Float(args, 1, kWidestTurn), Float(args, 2, kWidestTurn)};
  TurnHead(body, *Gaze(body.engine).head, RotationOf(pose));
}

void LookAtControl(const Body& body, const std::string& name) {
  GazePointer& gaze = Gaze(body.engine);
  if (!gaze.LookAt(name)) throw CommandError("there is no gaze control named \"" + name + "\"");
  // LookAt has already turned the scene's head. Its rotation is read back and sent through
  // TurnHead so that the tracker and the callback learn of it too.
  TurnHead(body, *gaze.head, gaze.head->localRotation());
}

void SwitchVr(VrDisplay& vr, const CommandArgs& args) {
  const std::string& state = args.Word(0);
  if (state != "on" && state != "off") throw CommandError("the VR display is switched on or off, not " + state);
  vr.SetEnabled(state == "on");
}

// A physical key by its scancode, held or let go, whatever it is bound to.
void PressKey(engine::Engine& engine, const CommandArgs& args) {
  const int code = args.Int(0);
  // Checked before the number is cast to a Key. 0 is refused, and kKeyCount itself is already one
  // too many.
  if (code < 1 || code >= static_cast<int>(engine::kKeyCount))
    throw CommandError("a key is a scancode from 1 to " + std::to_string(engine::kKeyCount - 1));
  const std::string& action = args.Word(1);
  // Refusing other words first lets the plain else below stand for "up".
  if (action != "down" && action != "up") throw CommandError("the action is down or up, not " + action);
  if (action == "down")
    Injected(engine).PressKey(static_cast<engine::Key>(code));
  else
    Injected(engine).ReleaseKey(static_cast<engine::Key>(code));
}

void Focus(engine::Engine& engine, const std::string& state) {
  if (state != "lost" && state != "back") throw CommandError("the focus is lost or back, not " + state);
  if (state == "lost")
    Injected(engine).LoseFocus();
  else
    Injected(engine).RegainFocus();
}

}  // namespace

engine::CommandTable BodyCommands(engine::Engine& engine, VrDisplay& vr, std::function<void()> headTurnedByHand) {
  // The head and gaze commands capture this by copy, because it is gone once the function returns.
  // The captured engine and vr refer to the caller's objects, so both must outlive the table.
  const Body body{engine, vr, std::move(headTurnedByHand)};
  engine::CommandTable table;
  table.Add({"press", "press NAME", "holds the named button (Run, Pause) down",
             [&](const CommandArgs& args) { Injected(engine).Press(ButtonName(engine, args)); }});
  table.Add({"release", "release NAME", "lets the named button go",
             [&](const CommandArgs& args) { Injected(engine).Release(ButtonName(engine, args)); }});
  table.Add({"key", "key SCANCODE down|up", "holds a physical key down (26 is W where it sits on US keyboards) or lets it go",
             [&](const CommandArgs& args) { PressKey(engine, args); }});
  table.Add({"axis", "axis NAME VALUE", "holds the named axis at VALUE until changed (quote \"Mouse X\")",
             [&](const CommandArgs& args) {
               const std::string& name = args.Word(0);
               // The name is checked before the backend, so an unknown axis is reported as such
               // even when input comes from real devices. For press and release the backend is
               // asked first.
               if (!engine.input().HasAxis(name))
                 throw CommandError("there is no axis named \"" + name + "\"");
               Injected(engine).HoldAxis(name, Float(args, 1));
             }});
  table.Add({"mouse", "mouse DX DY", "moves the mouse by DX DY pixels (up is positive) in the next frame",
             [&](const CommandArgs& args) { Injected(engine).MoveMouse(Point(args, 0)); }});
  table.Add({"focus", "focus lost|back", "the window loses the focus (as when minimised or left) or has it back, from the next frame",
             [&](const CommandArgs& args) { Focus(engine, args.Word(0)); }});
  table.Add({"touch", "touch down|move|up ID X Y",
             "puts a finger down, moves it or lifts it, in pixels from the bottom left",
             [&](const CommandArgs& args) { Touch(engine, args); }});
  table.Add({"teleport", "teleport X Y Z [YAW [PITCH]]",
             "puts the player at X Y Z; YAW turns the body (degrees, positive right), PITCH the camera (positive up)",
             [&](const CommandArgs& args) { Teleport(engine, args); }});
  table.Add({"look", "look YAW PITCH", "turns the body to YAW and the camera to PITCH, in degrees",
             [&](const CommandArgs& args) {
               // Both angles are read before the player is looked up, so a wrong number is
               // reported ahead of a missing player.
               const float yaw = Float(args, 0, kWidestTurn);
               const float pitch = Float(args, 1, kWidestTurn);
               PlayerBody(engine).Face(yaw, pitch);
             }});
  table.Add({"head", "head YAW PITCH ROLL", "turns the VR head (degrees: positive right, up, leaning right)",
             [body](const CommandArgs& args) { Head(body, args); }});
  table.Add({"gaze", "gaze NAME", "turns the VR head onto the centre of the named gaze control",
             [body](const CommandArgs& args) { LookAtControl(body, args.Word(0)); }});
  table.Add({"recentre", "recentre", "the way the VR head faces now, level, becomes straight ahead",
             [&vr](const CommandArgs&) { vr.head().Recentre(); }});
  table.Add({"vr", "vr on|off", "switches the VR display (from the next frame on)",
             [&vr](const CommandArgs& args) { SwitchVr(vr, args); }});
  return table;
}

}  // namespace murk
