#include "frontend/FocusHighlight.h"

#include <vector>

#include "engine/scene/SceneObject.h"

namespace murk {

void FocusHighlight::AfterFrame() {
  if (!navigator) return;
  // One look through the controls a frame: the focused one is found among them.
  const std::vector<engine::Part*> controls = navigator->Focusable();
  const engine::Part* focused = navigator->FocusedAmong(controls);
  for (engine::Part* control : controls)
    if (engine::SceneObject* rim = control->object().Find(kFocusRim)) rim->SetActive(control == focused);
}

}  // namespace murk
