#pragma once

namespace engine {
class Scene;
class SceneObject;
class FocusNavigator;
}  // namespace engine

namespace murk {

// The frame drawn round the control the keyboard or gamepad holds, hidden until FocusHighlight shows it.
void AddFocusRim(engine::Scene& scene, engine::SceneObject& control);

// Keys and pads work the controls below `holder`, with the focused control's rim shown.
engine::FocusNavigator& AddKeyboardFocus(engine::SceneObject& holder);

}  // namespace murk
