#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

struct Host;

inline constexpr const char* kMoreSettingsPage = "moreSettingsPanel";

// The "More settings" page as a hidden panel over `parent` (a canvas, the pause panel), named
// "moreSettingsPanel": a tab for each group of settings ("Looking", "Keys", "Sound", "Picture",
// then any other group PlayerSettings() names, in its order), each setting in a row of its group,
// the keys and gamepad buttons of each control with a reset, and "Back". Laid out on the reference
// screen, so it fits from 4:3 to 21:9; the keys and pad reach every control through `parent`'s focus.
engine::SceneObject& AddMoreSettingsPage(engine::Scene& scene, engine::SceneObject& parent, Host& host);

// Shows the page on its first tab with the keyboard focus on that tab.
void OpenMoreSettings(engine::SceneObject& page);

}  // namespace murk
