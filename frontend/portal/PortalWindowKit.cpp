/*
 * Builds one text, button or text field per call as a new child of the window's box, placed by
 * PlaceFromTop and coloured from the shared style. The returned reference lets the caller change
 * what the kit has set, such as colour, boldness or masking. The kit holds only references, so the
 * scene, box and style must outlive it.
 */
#include "frontend/portal/PortalWindowKit.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"

namespace murk {
namespace {

void PlaceFromTop(engine::SceneObject& object, glm::vec2 at, glm::vec2 size) {
  // Callers measure y downwards while the rect's offset grows upwards, hence the sign change: at =
  // {0, 24} gives the offset (0, -24), 24 units below the box's top.
  object.Add<engine::UiRect>(engine::anchors::kTop, engine::anchors::kTop, glm::vec2(at.x, -at.y), size);
}

}  // namespace

engine::Label& PortalWindowKit::AddText(const std::string& name, const std::string& text, glm::vec2 at,
                                        glm::vec2 size, int fontSize, bool left) {
  engine::SceneObject& object = scene_.Create(name, &box_);
  PlaceFromTop(object, at, size);
  engine::Label& label = object.Add<engine::Label>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = style_.text;
  label.alignment = left ? engine::TextAlign::Left : engine::TextAlign::Center;
  return label;
}

engine::Button& PortalWindowKit::AddButton(const std::string& name, const std::string& caption, glm::vec2 at,
                                           glm::vec2 size, std::function<void()> onClick) {
  engine::SceneObject& object = scene_.Create(name, &box_);
  PlaceFromTop(object, at, size);
  engine::Button& button = object.Add<engine::Button>();
  button.OnClick(std::move(onClick));
  engine::Label& label = object.Add<engine::Label>();
  label.text = caption;
  label.fontSize = 28;
  label.color = style_.text;
  // addFocusRim may be left unset in the style, and calling an empty std::function throws, so it
  // is tested first.
  if (style_.addFocusRim) style_.addFocusRim(scene_, object);
  return button;
}

engine::TextField& PortalWindowKit::AddField(const std::string& name, const std::string& placeholder, glm::vec2 at,
                                             glm::vec2 size) {
  engine::SceneObject& object = scene_.Create(name, &box_);
  PlaceFromTop(object, at, size);
  engine::TextField& field = object.Add<engine::TextField>();
  field.placeholder = placeholder;
  if (style_.addFocusRim) style_.addFocusRim(scene_, object);
  return field;
}

}  // namespace murk
