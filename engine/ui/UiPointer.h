#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/ui/TextEditing.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiPainter.h"

namespace engine {

// The mouse or a finger working the drawn controls: hover, press and release on the same control
// to click a button, flip a toggle or start typing in a text field; press and drag to move a slider.
// Typed text goes to the text field being edited until Enter submits it or the pointer goes elsewhere.
class UiPointer {
 public:
  // The controls as last drawn, topmost last.
  void SetTargets(const std::vector<UiTarget>& targets) { targets_ = targets; }
  // Told the path of each button the pointer clicked, after its handlers ran (a run's replay keeps them).
  void OnButtonClicked(std::function<void(const std::string& path)> listener) { buttonClicked_ = std::move(listener); }

  void Move(glm::vec2 at);
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);
  // The pointer left (window lost, cursor locked): nothing stays hovered or pressed.
  void Leave();

  // Typed or pasted text, and the editing keys, for the field being edited.
  void Type(std::string_view text);
  void Edit(TextEdit edit);
  void Submit();
  void StopEditing();
  bool editing() const { return static_cast<bool>(editing_); }

  UiState state(bool caretShown) const;

 private:
  SceneObject* TargetAt(glm::vec2 at) const;
  void Drag(SceneObject& object, glm::vec2 at) const;
  void Activate(SceneObject& object);

  std::vector<UiTarget> targets_;
  Ref<SceneObject> hovered_;
  Ref<SceneObject> pressed_;
  Ref<TextField> editing_;
  std::function<void(const std::string&)> buttonClicked_;
};

}  // namespace engine
