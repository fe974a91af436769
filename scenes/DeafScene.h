#pragma once

namespace engine {
class Scene;
}

namespace murk {

struct Host;
struct SceneAssets;

// "Deaf" (and "VR", which plays the same maze through a headset): the deaf-mode maze with the player
// (the `Deaf` controller, the camera on "FirstPersonCharacter", the "Changeling" sound), the
// creature and exit templates, their places, the guide figures of every exit place, the clips, the
// intro with the deaf mode's objectives, and the run's on-screen objects with the pause control
// "pauseButton" (no "hearWarning", "runButton" or "debugText").
void BuildDeafScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

// "VR Setup": the player with `Deaf` in set-up mode (only pausing works) in the small tutorial maze,
// the camera at "CameraRig/MainCamera", the pause panel, and the control "menuButton" back to the menu.
void BuildVrSetupScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

}  // namespace murk
