/*
 * Works the drawn controls from pointer positions, testing them against the boxes of the last
 * drawn targets. A press remembers the object under the pointer, later moves drag it if it is a
 * slider, and a release activates it only if it is still the object under the pointer. Activating
 * a text field makes it the one that typed text and editing keys reach, until a submit or a press
 * elsewhere ends that.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

Gauge* Slider(SceneObject& object) {
  Gauge* gauge = object.Get<Gauge>();
  return gauge && gauge->interactable && gauge->live() ? gauge : nullptr;
}

}  // namespace

SceneObject* UiPointer::TargetAt(glm::vec2 at) const {
  for (auto target = targets_.rbegin(); target != targets_.rend(); ++target)
    if (target->object && target->object->activeInHierarchy() && target->box.Contains(at)) return target->object.get();
  return nullptr;
}

void UiPointer::Move(glm::vec2 at) {
  hovered_ = TargetAt(at);
  if (pressed_ && Slider(*pressed_)) Drag(*pressed_, at);
}

void UiPointer::Press(glm::vec2 at) {
  hovered_ = pressed_ = TargetAt(at);
  // Pressing another text field leaves the current edit in place; the release then moves it to the
  // new field.
  if (!pressed_ || !pressed_->Get<TextField>()) StopEditing();
  if (pressed_ && Slider(*pressed_)) Drag(*pressed_, at);
}

void UiPointer::Release(glm::vec2 at) {
  SceneObject* released = TargetAt(at);
  // The press is cleared before Activate, so handlers run by the click see nothing held.
  Ref<SceneObject> pressed = pressed_;
  pressed_ = nullptr;
  hovered_ = released;
  if (pressed && pressed.get() == released) Activate(*released);
}

void UiPointer::Leave() { hovered_ = pressed_ = nullptr; }

void UiPointer::Drag(SceneObject& object, glm::vec2 at) const {
  Gauge& gauge = *object.Get<Gauge>();
  for (const UiTarget& target : targets_) {
    if (target.object.get() != &object || target.box.size().x <= 0) continue;
    // A box from x 100 to 300 pressed at 150 gives 0.25, so a gauge from 0 to 10 is set to 2.5.
    // Beyond either end the clamp holds it at its minimum or maximum.
    const float fraction = std::clamp((at.x - target.box.min.x) / target.box.size().x, 0.0f, 1.0f);
    gauge.SetValue(gauge.minValue + fraction * (gauge.maxValue - gauge.minValue));
    return;
  }
}

void UiPointer::Activate(SceneObject& object) {
  if (Button* button = object.Get<Button>()) {
    // Read before Click, so the listener gets the path as it stood when clicked, whatever the
    // handlers do to the object.
    const std::string path = object.Path();
    if (button->Click() && buttonClicked_) buttonClicked_(path);
  } else if (Toggle* toggle = object.Get<Toggle>(); toggle && toggle->live()) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (TextField* field = object.Get<TextField>(); field && field->live()) {
    editing_ = field;
  }
}

void UiPointer::Type(std::string_view text) {
  if (editing_ && editing_->live()) InsertText(*editing_, text);
}

void UiPointer::Edit(TextEdit edit) {
  if (editing_ && editing_->live()) EditText(*editing_, edit);
}

void UiPointer::Submit() {
  if (!editing_ || !editing_->live()) return;
  // Editing ends before the handlers run, so a field they start editing is not cleared afterwards.
  Ref<TextField> field = editing_;
  editing_ = nullptr;
  field->Submit(field->text);
}

void UiPointer::StopEditing() { editing_ = nullptr; }

UiState UiPointer::state(bool caretShown) const {
  return {hovered_.get(), pressed_.get(), editing_.get(), caretShown};
}

}  // namespace engine
