/*
 * Provides the text commands that work the active scene's buttons, text fields and toggles by
 * object name. Each command looks its object up afresh, checks that it carries the right control
 * and that the control can be used now, and only then acts. A failed check throws CommandError, so
 * nothing is changed and the message names the cause.
 */
#include "frontend/MenuCommands.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace murk {
namespace {

using engine::CommandArgs;
using engine::CommandError;

// The first object of that name in the active scene.
engine::SceneObject& Named(engine::Engine& engine, const std::string& name) {
  engine::Scene* scene = engine.scenes().active();
  if (!scene) throw CommandError("no scene is loaded");
  engine::SceneObject* object = nullptr;
  scene->ForEachObject([&](engine::SceneObject& candidate) {
    // The walk goes on through the remaining objects; testing `object` first keeps the first match
    // when a name occurs twice.
    if (!object && candidate.name() == name) object = &candidate;
  });
  if (!object) throw CommandError("no object named " + name);
  return *object;
}

void Click(engine::Engine& engine, const std::string& name, const std::function<void(const std::string&)>& clicked) {
  engine::SceneObject& object = Named(engine, name);
  engine::Button* button = object.Get<engine::Button>();
  if (!button) throw CommandError(name + " is not a button");
  // Taken before the click, because the button's handlers run inside it and may change the scene.
  // `clicked` hears the path only if the click was accepted.
  const std::string path = object.Path();
  if (!button->Click()) throw CommandError(name + " cannot be clicked now (hidden or disabled)");
  clicked(path);
}

// The live control of kind T on the first object of that name in the active scene.
template <class T>
T& LiveControl(engine::Engine& engine, const std::string& name, const char* what) {
  T* control = Named(engine, name).Get<T>();
  if (!control) throw CommandError(name + " is not " + what);
  if (!control->live()) throw CommandError(name + " cannot be used now (hidden or disabled)");
  return *control;
}

// What follows the name, as typed; a text in double quotes may be empty or hold blanks at its ends.
std::string TypedText(const CommandArgs& args) {
  const std::string& name = args.Word(0);
  // Cuts just past the name, then drops the blanks before the text. For `type Rate "  60 "` this
  // leaves the quoted part, and removing the quotes gives 60 with its blanks kept.
  std::string text = args.rest().substr(args.rest().find(name) + name.size());
  const auto first = text.find_first_not_of(" \t");
  text = first == std::string::npos ? "" : text.substr(first);
  // Needs two characters, so a lone quote is typed as it is.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

engine::CommandTable MenuCommands(engine::Engine& engine, std::function<void(const std::string& path)> clickedByHand) {
  engine::CommandTable table;
  // Takes the whole rest of the line as the name, so a button's name may hold blanks; the other
  // two commands take a single word. The handlers keep a reference to `engine`, which must outlive
  // the table.
  table.Add({"click", "click NAME", "clicks the button object named NAME, as a press by hand",
             [&engine, clicked = std::move(clickedByHand)](const CommandArgs& args) { Click(engine, args.rest(), clicked); }});
  table.Add({"type", "type NAME TEXT",
             "types TEXT into the text field NAME and ends the edit, as Enter does (\"\" types nothing)",
             [&engine](const CommandArgs& args) {
               LiveControl<engine::TextField>(engine, args.Word(0), "a text field").Submit(TypedText(args));
             }});
  table.Add({"toggle", "toggle NAME", "clicks the toggle NAME, as a press by hand", [&engine](const CommandArgs& args) {
               auto& toggle = LiveControl<engine::Toggle>(engine, args.Word(0), "a toggle");
               // Not the quiet setter, so the toggle's change handlers run.
               toggle.SetIsOn(!toggle.isOn());
             }});
  return table;
}

}  // namespace murk
