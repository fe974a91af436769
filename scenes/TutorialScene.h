#pragma once

namespace engine {
class Scene;
}

namespace murk {

struct Host;
struct SceneAssets;

// "Tutorial": the small tutorial maze with the player's body, the controls explained on screen and
// the detection gauge shown, the music "source", the effects object "effect", the hidden loading
// panel "loadPanel" and the return control "returnButton". Back to the menu after a minute.
void BuildTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets);
// "DeafTutorial": the same, teaching the deaf mode: the eye's fixed two seconds, the silent exit, the
// guide figures (one stands on show, "GuideOnShow", drawn only) and the phantoms behind.
void BuildDeafTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets);
// "VRTutorial": the deaf tutorial's room through the headset, teaching the gaze: the body flagged
// `VR`, the lessons on a panel before the eyes that keeps the head's heading, and "returnButton"
// pressed by looking.
void BuildVrTutorialScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

}  // namespace murk
