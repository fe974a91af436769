#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

// Keyboard and gamepad focus over the controls below its object: buttons, toggles, text fields and
// interactable sliders that are live now. Until a layout gives them places on screen, the order is
// the hierarchy's, which is the order the scene created them in. While a panel that takes the
// pointer is shown, only the controls after it in that order (its own, drawn over it) can be
// focused. Up and down on the vertical axis move the focus back and forth (wrapping); left and
// right step a focused slider, or move the focus.
// The press button clicks a button, flips a toggle and ends the edit of a text field; while nothing
// has the focus it focuses the first control instead, so that nothing is pressed unseen. Only a new
// push moves the focus: an axis already held when the navigator comes live (a key held as a panel
// opens) moves nothing until it is let go.
class FocusNavigator : public Cloneable<FocusNavigator, Behaviour> {
 public:
  FocusNavigator() : Cloneable(kEveryFrame) {}

  std::string verticalAxis = "Vertical";
  std::string horizontalAxis = "Horizontal";
  std::string pressButton = "Submit";  // read only while the input has a button of that name
  float sliderStep = 0.1f;             // a fraction of the slider's range

  // Every frame: reads the axes and the press button.
  void EveryFrame() override;
  // Coming live: what the axes hold now counts as held from before.
  void OnEnabled() override { verticalHeld_ = horizontalHeld_ = kUnread; }

  // +1 the next control, -1 the previous one. With nothing focused, focuses the first control.
  void Move(int steps);
  // A focused slider steps by `direction`; anything else moves the focus that way.
  void Adjust(int direction);
  // Gives `control` the focus, for a screen that starts on one control; it counts while `control`
  // is one of the live controls below this object.
  void Focus(Part& control) { focus_ = control; }
  // Presses the focused control; with nothing focused, only focuses the first control.
  void Press();

  // The focused control, while it is still live and focusable; else null.
  Part* focused() const;
  std::vector<Part*> Focusable() const;
  // The focused control when it is one of `controls` (what Focusable gave this frame); else null.
  Part* FocusedAmong(const std::vector<Part*>& controls) const;

  std::string_view kind() const override { return "FocusNavigator"; }
  void Describe(StateWriter& out) const override;

 private:
  // -1, 0 or +1, once each time the axis is pushed past half way.
  int Pushed(const std::string& axis, int& held) const;

  static constexpr int kUnread = 2;  // not -1, 0 or +1: the axis is read afresh, not pushed
  Ref<Part> focus_;
  int verticalHeld_ = kUnread;
  int horizontalHeld_ = kUnread;
};

}  // namespace engine
