#include "app/console/MenuCommands.h"

#include "app/Game.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace murk {
namespace {

// The first live control of kind T on an object of that name in the active scene.
template <class T>
T& LiveControl(Game& game, const std::string& name, const char* what) {
  engine::Scene* scene = game.engine().scenes().active();
  if (!scene) throw CommandError("no scene is loaded");
  engine::SceneObject* object = nullptr;
  scene->ForEachObject([&](engine::SceneObject& candidate) {
    if (!object && candidate.name() == name) object = &candidate;
  });
  if (!object) throw CommandError("no object named " + name);
  T* control = object->Get<T>();
  if (!control) throw CommandError(name + " is not " + what);
  if (!control->live()) throw CommandError(name + " cannot be used now (hidden or disabled)");
  return *control;
}

// What follows the name, as typed; a text in double quotes may be empty or hold blanks at its ends.
std::string TypedText(const CommandArgs& args) {
  const std::string& name = args.Word(0);
  std::string text = args.rest().substr(args.rest().find(name) + name.size());
  const auto first = text.find_first_not_of(" \t");
  text = first == std::string::npos ? "" : text.substr(first);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

void AddMenuCommands(Console& console, Game& game) {
  console.Add({"type", "type NAME TEXT",
               "types TEXT into the text field NAME and ends the edit, as Enter does (\"\" types nothing)",
               [&](const CommandArgs& args) {
                 LiveControl<engine::TextField>(game, args.Word(0), "a text field").Submit(TypedText(args));
               }});
  console.Add({"toggle", "toggle NAME", "clicks the toggle NAME, as a press by hand", [&](const CommandArgs& args) {
                 auto& toggle = LiveControl<engine::Toggle>(game, args.Word(0), "a toggle");
                 toggle.SetIsOn(!toggle.isOn());
               }});
}

}  // namespace murk
