#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

struct Host;
class Prefs;

inline constexpr const char* kMoreSettingsPage = "moreSettingsPanel";
inline constexpr const char* kBrightnessPanel = "brightnessPanel";

// The "More settings" page as a hidden panel over `parent` (a canvas, the pause panel), named
// "moreSettingsPanel": a tab for each group of settings ("Looking", "Keys", "Sound", "Picture",
// then any other group PlayerSettings() names, in its order), each setting in a row of its group,
// the keys and gamepad buttons of each control with a reset, and "Back". Laid out on the reference
// screen, so it fits from 4:3 to 21:9; the keys and pad reach every control through `parent`'s focus.
engine::SceneObject& AddMoreSettingsPage(engine::Scene& scene, engine::SceneObject& parent, Host& host);

// Beside the page, drawn over it: the brightness calibration ("brightnessPanel"), hidden, which the
// page's "Picture" tab opens.

// Shows the page on its first tab with the keyboard focus on that tab.
void OpenMoreSettings(engine::SceneObject& page);
// Shows the calibration below `holder` (found by name), its slider focused.
void OpenBrightnessCheck(engine::SceneObject& holder);
// At the first start: the menu's calibration, shown once until "Done" is pressed (and again after
// erase-all). The window offers it, where there is a picture to calibrate, to each scene it draws
// until one is a menu; returns whether `scene` is one.
bool OfferBrightnessCheck(engine::Scene& scene, const Prefs& prefs);

}  // namespace murk
