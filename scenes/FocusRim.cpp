/*
 * Adds the visible side of keyboard and gamepad focus: a hidden frame on a control, and a
 * navigator on a holder, paired with the FocusHighlight that is told of it.
 */
#include "scenes/FocusRim.h"

#include <string>

#include "content/visuals/Palette.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "frontend/FocusHighlight.h"

namespace murk {

void AddFocusRim(engine::Scene& scene, engine::SceneObject& control) {
  engine::SceneObject& rim = scene.Create(std::string(FocusHighlight::kFocusRim), &control);
  rim.Add<engine::UiRect>(engine::UiRect::Fill(-5));
  auto& frame = rim.Add<engine::Panel>();
  // A fully transparent fill leaves only the border to see, so the control shows through.
  frame.colour = glm::vec4(0);
  frame.border = palette::kFocusRim;
  frame.borderWidth = 3;
  rim.SetActive(false);
}

engine::FocusNavigator& AddKeyboardFocus(engine::SceneObject& holder) {
  auto& navigator = holder.Add<engine::FocusNavigator>();
  holder.Add<FocusHighlight>().navigator = navigator;
  return navigator;
}

}  // namespace murk
