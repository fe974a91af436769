#pragma once

namespace engine {
class Scene;
}

namespace murk {

struct Host;
struct SceneAssets;

// "Deaf": the deaf-mode maze with the player
// (the `Deaf` controller, the camera on "FirstPersonCharacter", the "Changeling" sound), the
// creature and exit templates, their places, the guide figures of every exit place, the clips, the
// intro with the deaf mode's objectives, and the run's on-screen objects with the pause control
// "pauseButton" (no "hearWarning", "runButton" or "debugText").
void BuildDeafScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

// "VR": the same run through the headset: the body flagged `VR` with its camera at
// "CameraRig/MainCamera" and the gaze pointer, the hud a panel before the eyes that keeps the head's
// heading, its controls pressed by looking (the pause control's fill "PauseVR").
void BuildVrScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

// "VR Setup": the headset body with `Deaf` in set-up mode (only pausing works) in the small tutorial
// maze, the hud before the eyes, and the board "SetUpBoard" ahead of the start with the gaze controls
// "startButton" (on to "VR"), "resetButton" (the body back where it started) and "menuButton".
void BuildVrSetupScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

}  // namespace murk
