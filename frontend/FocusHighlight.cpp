/*
 * Sets the rim of each focusable control afresh every frame, so no record of the earlier focus is
 * needed.
 */
#include "frontend/FocusHighlight.h"

#include "engine/scene/SceneObject.h"

namespace murk {

void FocusHighlight::AfterFrame() {
  if (!navigator) return;
  const engine::Part* focused = navigator->focused();
  for (engine::Part* control : navigator->Focusable())
    if (engine::SceneObject* rim = control->object().Find(kFocusRim)) rim->SetActive(control == focused);
}

}  // namespace murk
