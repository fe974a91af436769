/*
 * Works out which controls the keys can reach and turns axis and button input into focus moves,
 * slider steps and presses. No list of controls is stored: each query walks the subtree again, so
 * a focus_ whose control is hidden or disabled stops counting without being cleared. EveryFrame
 * handles the vertical axis, then the horizontal one, then the press button, so a press lands on
 * the control focused earlier in the same frame.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <functional>

#include "engine/scene/EngineState.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr float kPushed = 0.5f;

// The one control of an object that can take the focus, if any.
Part* FocusableOf(const SceneObject& object) {
  // The first match in part order wins; a button or gauge that is not interactable is passed over
  // and the search goes on to later parts.
  for (const auto& part : object.parts()) {
    if (!part->live()) continue;
    if (auto* button = dynamic_cast<Button*>(part.get()); button && button->interactable) return button;
    if (auto* gauge = dynamic_cast<Gauge*>(part.get()); gauge && gauge->interactable) return gauge;
    if (dynamic_cast<Toggle*>(part.get()) || dynamic_cast<TextField*>(part.get())) return part.get();
  }
  return nullptr;
}

}  // namespace

std::vector<Part*> FocusNavigator::Focusable() const {
  std::vector<Part*> controls;
  // What the screen's shape does not show cannot be reached either.
  const bool tall = IsTall(object().scene().engine().input().screenSize());
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    // Returning here drops the whole subtree, children included, as it does for an inactive object
    // above.
    if (const UiRect* rect = object.Get<UiRect>(); rect && !rect->ShownOn(tall)) return;
    // A panel that takes the pointer covers what was drawn before it: the keys may not reach that either.
    if (const Panel* panel = object.Get<Panel>(); panel && panel->live() && panel->blocksPointer) controls.clear();
    if (Part* control = FocusableOf(object)) controls.push_back(control);
    for (const auto& child : object.children()) walk(*child);
  };
  walk(object());
  return controls;
}

// The reference is tested first to spare the tree walk when nothing was ever focused.
Part* FocusNavigator::focused() const { return focus_.get() ? FocusedAmong(Focusable()) : nullptr; }

Part* FocusNavigator::FocusedAmong(const std::vector<Part*>& controls) const {
  Part* current = focus_.get();
  if (!current) return nullptr;
  return std::find(controls.begin(), controls.end(), current) != controls.end() ? current : nullptr;
}

void FocusNavigator::Move(int steps) {
  const std::vector<Part*> controls = Focusable();
  if (controls.empty()) return;
  const auto count = static_cast<int>(controls.size());
  const auto found = std::find(controls.begin(), controls.end(), focus_.get());
  // An unreachable focus counts as none, and the first control is taken whatever `steps` is; Press
  // relies on this with Move(0).
  if (found == controls.end()) {
    focus_ = controls.front();
    return;
  }
  const int at = static_cast<int>(found - controls.begin());
  // The remainder of a negative number is negative in C++, so `count` is added before the second
  // one: from 0 of 4, a step of -1 gives -1, then 3.
  focus_ = controls[static_cast<std::size_t>(((at + steps) % count + count) % count)];
}

void FocusNavigator::Adjust(int direction) {
  auto* gauge = dynamic_cast<Gauge*>(focused());
  if (!gauge) {
    Move(direction);
    return;
  }
  // With a range of 10 to 30 and a sliderStep of 0.1, each push adds or takes 2; SetValue clamps
  // at the ends.
  gauge->SetValue(gauge->value + static_cast<float>(direction) * sliderStep * (gauge->maxValue - gauge->minValue));
}

void FocusNavigator::Press() {
  Part* control = focused();
  if (!control) {
    // A press nobody aimed (Enter after typing into a field with the mouse, say) only shows the focus.
    Move(0);
    return;
  }
  if (auto* button = dynamic_cast<Button*>(control)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (auto* field = dynamic_cast<TextField*>(control)) {
    // Submitting the field's own text leaves it unchanged and runs onSubmit.
    field->Submit(field->text);
  }
}

int FocusNavigator::Pushed(const std::string& axis, int& held) const {
  const Input& input = engine().input();
  const float value = input.HasAxis(axis) ? input.GetAxisRaw(axis) : 0;
  const int now = value >= kPushed ? 1 : value <= -kPushed ? -1 : 0;
  // Only a change of state counts: readings of 0, 0.7, 0.9, 0.2, 0.7 give 0, 1, 0, 0, 1. The first
  // reading after kUnread is recorded but gives 0.
  const int pushed = held != kUnread && now != held ? now : 0;
  held = now;
  return pushed;
}

void FocusNavigator::EveryFrame() {
  // Up on the axis reads positive and means the control before.
  if (const int vertical = Pushed(verticalAxis, verticalHeld_)) Move(-vertical);
  if (const int horizontal = Pushed(horizontalAxis, horizontalHeld_)) Adjust(horizontal);
  const Input& input = engine().input();
  if (input.HasButton(pressButton) && input.GetButtonDown(pressButton)) Press();
}

void FocusNavigator::Describe(StateWriter& out) const {
  const Part* current = focused();
  out.Field("focused", current ? std::string_view(current->object().name()) : std::string_view());
}

}  // namespace engine
