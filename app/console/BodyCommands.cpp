/*
 * Lets a console drive the player's body, the input devices and the VR head. AddBodyCommands ties
 * each command to a small handler that checks its words and throws CommandError when it cannot be
 * carried out. Button, key, axis, mouse, touch and focus commands go through Injected, so they
 * work only when the engine's input backend is the injected one; teleport and look act on the
 * controller found in the active scene. The head and gaze commands meet in TurnHead, which keeps
 * the scene, the tracker and the recorder in step.
 */
#include "app/console/BodyCommands.h"

#include <optional>

#include "app/Game.h"
#include "controls/FirstPersonController.h"
#include "controls/GazePointer.h"
#include "controls/HeadPose.h"
#include "engine/input/InjectedInput.h"
#include "platform/HeadTracker.h"
#include "platform/Host.h"
#include "platform/VrDisplay.h"

namespace murk {
namespace {

// The cast gives null for any other backend, which becomes an error for the person typing instead
// of a crash.
engine::InjectedInput& Injected(Game& game) {
  auto* injected = dynamic_cast<engine::InjectedInput*>(&game.engine().input().backend());
  if (!injected) throw CommandError("input comes from real devices; it is injected only headless");
  return *injected;
}

// Returns a reference into `args`, good only as long as `args` is.
const std::string& ButtonName(Game& game, const CommandArgs& args) {
  const std::string& name = args.Word(0);
  if (!game.engine().input().HasButton(name)) throw CommandError("there is no button named \"" + name + "\"");
  return name;
}

// Turns beyond this many degrees lose the float's precision.
constexpr double kWidestTurn = 1e6;
// Pixels and axis values.
constexpr double kLargestInput = 1e6;

// The limits are handed over as doubles, before the narrowing to float, and are the same for both
// signs. At the default of a million, neighbouring floats are 0.0625 apart.
float Float(const CommandArgs& args, std::size_t index, double largest = kLargestInput) {
  return static_cast<float>(args.Number(index, -largest, largest));
}

// Reads two words in a row: for "touch down 1 300 200", `first` is 2 and the point is (300, 200).
glm::vec2 Point(const CommandArgs& args, std::size_t first) { return {Float(args, first), Float(args, first + 1)}; }

void Touch(Game& game, const CommandArgs& args) {
  engine::InjectedInput& input = Injected(game);
  const std::string& action = args.Word(0);
  const int id = args.Int(1);
  // Read before the action is looked at, so "up" needs a position as much as "down" and "move" do.
  const glm::vec2 position = Point(args, 2);
  if (action == "down") {
    if (!input.TouchDown(id, position)) throw CommandError("finger " + std::to_string(id) + " is already down");
  } else if (action == "move" || action == "up") {
    const bool known = action == "move" ? input.TouchMove(id, position) : input.TouchUp(id, position);
    if (!known) throw CommandError("finger " + std::to_string(id) + " is not down");
  } else {
    throw CommandError("the action is down, move or up, not " + action);
  }
}

// The first controller met in the walk is the player; the walk cannot be stopped early, so the
// test inside keeps later ones from replacing it. No active scene and a scene without a controller
// give the same error.
FirstPersonController& PlayerBody(Game& game) {
  FirstPersonController* body = nullptr;
  if (engine::Scene* scene = game.engine().scenes().active())
    scene->ForEachObject([&](engine::SceneObject& object) {
      if (!body) body = object.Get<FirstPersonController>();
    });
  if (!body) throw CommandError("there is no player: no first-person controller in the active scene");
  return *body;
}

void Teleport(Game& game, const CommandArgs& args) {
  // Counted by hand because the last two words may be missing: "teleport 1 0 2 90" has four, so
  // yaw is 90 and pitch stays empty.
  if (args.size() < 3 || args.size() > 5) throw CommandError("usage: teleport X Y Z [YAW [PITCH]]");
  const glm::vec3 position(Float(args, 0, kFarthestPlace), Float(args, 1, kFarthestPlace), Float(args, 2, kFarthestPlace));
  const std::optional<float> yaw = args.size() > 3 ? std::optional(Float(args, 3, kWidestTurn)) : std::nullopt;
  const std::optional<float> pitch = args.size() > 4 ? std::optional(Float(args, 4, kWidestTurn)) : std::nullopt;
  // Looked up once every number has been read, so a bad word leaves the player where it was.
  FirstPersonController& body = PlayerBody(game);
  body.Teleport(position);
  // PITCH can only follow YAW, so without a yaw there is no pitch either and the facing is not
  // set.
  if (yaw) body.Face(*yaw, pitch);
}

// Gives null where PlayerBody throws, because TurnGazeHead must quietly do nothing in a scene
// without a gaze pointer.
GazePointer* FindGaze(Game& game) {
  GazePointer* gaze = nullptr;
  if (engine::Scene* scene = game.engine().scenes().active())
    scene->ForEachObject([&](engine::SceneObject& object) {
      if (!gaze) gaze = object.Get<GazePointer>();
    });
  return gaze;
}

// A pointer without a head is refused too, so callers can use gaze.head without testing it.
GazePointer& Gaze(Game& game) {
  GazePointer* gaze = FindGaze(game);
  if (!gaze || !gaze->head) throw CommandError("there is no gaze: no gaze pointer with a head in the active scene");
  return *gaze;
}

// The head is where the tracker puts it, so a turn made here lasts until the devices move it on.
void TurnHead(Game& game, engine::SceneObject& head, glm::quat rotation) {
  // Scene and tracker get the same rotation: with the scene alone turned, the tracker's old pose
  // would put the head back.
  head.SetLocalRotation(rotation);
  game.host().vr.head().Set(rotation);
  game.recorder().NoteHeadTurnedByHand();
}

}  // namespace

// Turns only the scene's head; unlike TurnHead it leaves the tracker as it is and notes nothing in
// the recorder.
void TurnGazeHead(Game& game, glm::quat rotation) {
  if (GazePointer* gaze = FindGaze(game); gaze && gaze->head) gaze->head->SetLocalRotation(rotation);
}

namespace {

void Head(Game& game, const CommandArgs& args) {
  const HeadPose pose{Float(args, 0, kWidestTurn), Float(args, 1, kWidestTurn), Float(args, 2, kWidestTurn)};
  TurnHead(game, *Gaze(game).head, RotationOf(pose));
}

void LookAtControl(Game& game, const std::string& name) {
  GazePointer& gaze = Gaze(game);
  // An unknown name ends here, before the tracker and the recorder are touched.
  if (!gaze.LookAt(name)) throw CommandError("there is no gaze control named \"" + name + "\"");
  // LookAt has turned the scene's head itself; its new rotation is read back and passed through
  // TurnHead so that the tracker and the recorder learn of it as well.
  TurnHead(game, *gaze.head, gaze.head->localRotation());
}

void SwitchVr(Game& game, const CommandArgs& args) {
  const std::string& state = args.Word(0);
  // Only these exact words pass, so below, anything but "on" can only be "off".
  if (state != "on" && state != "off") throw CommandError("the VR display is switched on or off, not " + state);
  game.host().vr.SetEnabled(state == "on");
}

// A physical key by its scancode, held or let go, whatever it is bound to.
void PressKey(Game& game, const CommandArgs& args) {
  const int code = args.Int(0);
  // Checked before the cast to Key; 0 is refused, and so is kKeyCount itself, one past the highest
  // scancode allowed.
  if (code < 1 || code >= static_cast<int>(engine::kKeyCount))
    throw CommandError("a key is a scancode from 1 to " + std::to_string(engine::kKeyCount - 1));
  const std::string& action = args.Word(1);
  // Tested before Injected is called, so a mistyped action is reported as such even when input
  // comes from real devices.
  if (action != "down" && action != "up") throw CommandError("the action is down or up, not " + action);
  if (action == "down")
    Injected(game).PressKey(static_cast<engine::Key>(code));
  else
    Injected(game).ReleaseKey(static_cast<engine::Key>(code));
}

void Focus(Game& game, const std::string& state) {
  if (state != "lost" && state != "back") throw CommandError("the focus is lost or back, not " + state);
  if (state == "lost")
    Injected(game).LoseFocus();
  else
    Injected(game).RegainFocus();
}

}  // namespace

// The handlers capture `game` by reference and run long after this returns, so the Game must
// outlive the console's use of them.
void AddBodyCommands(Console& console, Game& game) {
  console.Add({"press", "press NAME", "holds the named button (Run, Pause) down",
               [&](const CommandArgs& args) { Injected(game).Press(ButtonName(game, args)); }});
  console.Add({"release", "release NAME", "lets the named button go",
               [&](const CommandArgs& args) { Injected(game).Release(ButtonName(game, args)); }});
  console.Add({"key", "key SCANCODE down|up", "holds a physical key down (26 is W where it sits on US keyboards) or lets it go",
               [&](const CommandArgs& args) { PressKey(game, args); }});
  console.Add({"axis", "axis NAME VALUE", "holds the named axis at VALUE until changed (quote \"Mouse X\")",
               [&](const CommandArgs& args) {
                 const std::string& name = args.Word(0);
                 if (!game.engine().input().HasAxis(name))
                   throw CommandError("there is no axis named \"" + name + "\"");
                 // The value may be anything within a million either way; it is not held to the
                 // range from -1 to 1.
                 Injected(game).HoldAxis(name, Float(args, 1));
               }});
  console.Add({"mouse", "mouse DX DY", "moves the mouse by DX DY pixels (up is positive) in the next frame",
               [&](const CommandArgs& args) { Injected(game).MoveMouse(Point(args, 0)); }});
  console.Add({"focus", "focus lost|back", "the window loses the focus (as when minimised or left) or has it back, from the next frame",
               [&](const CommandArgs& args) { Focus(game, args.Word(0)); }});
  console.Add({"touch", "touch down|move|up ID X Y",
               "puts a finger down, moves it or lifts it, in pixels from the bottom left",
               [&](const CommandArgs& args) { Touch(game, args); }});
  console.Add({"teleport", "teleport X Y Z [YAW [PITCH]]",
               "puts the player at X Y Z; YAW turns the body (degrees, positive right), PITCH the camera (positive up)",
               [&](const CommandArgs& args) { Teleport(game, args); }});
  console.Add({"look", "look YAW PITCH", "turns the body to YAW and the camera to PITCH, in degrees",
               [&](const CommandArgs& args) {
                 // Both angles are needed here, unlike in teleport, and both are read before the
                 // player is looked for.
                 const float yaw = Float(args, 0, kWidestTurn);
                 const float pitch = Float(args, 1, kWidestTurn);
                 PlayerBody(game).Face(yaw, pitch);
               }});
  console.Add({"head", "head YAW PITCH ROLL", "turns the VR head (degrees: positive right, up, leaning right)",
               [&](const CommandArgs& args) { Head(game, args); }});
  console.Add({"gaze", "gaze NAME", "turns the VR head onto the centre of the named gaze control",
               [&](const CommandArgs& args) { LookAtControl(game, args.Word(0)); }});
  // Goes straight to the tracker, so unlike head and gaze it needs no gaze pointer in the scene.
  console.Add({"recentre", "recentre", "the way the VR head faces now, level, becomes straight ahead",
               [&](const CommandArgs&) { game.host().vr.head().Recentre(); }});
  console.Add({"vr", "vr on|off", "switches the VR display (from the next frame on)",
               [&](const CommandArgs& args) { SwitchVr(game, args); }});
}

}  // namespace murk
