#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

// What the VR scenes are put together with: panels standing in the world and controls pressed by
// looking at them.

// How far ahead of the eyes a head-up panel stands, and how many of its reference pixels make a metre.
inline constexpr float kHeadUpDistance = 2;
inline constexpr float kPanelPixelsPerMetre = 800;

// An object carrying a WorldCanvas of `size` reference pixels; the caller places it.
engine::SceneObject& AddWorldPanel(engine::Scene& scene, engine::SceneObject* parent, std::string name, glm::vec2 size);

// The headset's body: the player's first-person controller flagged `VR` and the gaze pointer
// "GazePointer" from the head at "CameraRig/MainCamera", without the on-screen touch controls;
// gives the head.
engine::SceneObject& MakeHeadsetBody(engine::Scene& scene, engine::SceneObject& player);

// "VRHud" under the player's "CameraRig": it keeps the head's heading and stays level, so a panel
// put `kHeadUpDistance` ahead of it (the returned object is its parent) stays before the eyes
// whichever way the player turns, and the head looks up and down across it.
engine::SceneObject& AddHeadUpHolder(engine::Scene& scene, engine::SceneObject& player);

// A button pressed by looking, laid out for VRClickMyParent: the button object (the button and its
// gaze target; the caller places it) → "Text" (the caption) → "Fill" (the growing fill, hidden
// until the gaze rests on the button) → "FillText" (the caption again, drawn over the fill).
engine::Button& AddGazeButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                              std::function<void()> onClick, int fontSize = 34);
// In a scene with the headset's gaze pointer, a panel `name` standing in the world before the head
// (where it looks, level, `kWindowDistance` ahead, drawn over the world) for a window of the
// 1920 x 1080 reference screen; null in any other scene.
inline constexpr float kWindowDistance = 3.5f;
engine::SceneObject* StandBeforeTheGaze(engine::Scene& scene, const char* name);
// A button with its caption on itself, made one the gaze presses: its gaze target and the fill "Fill".
void PressByGaze(engine::Scene& scene, engine::SceneObject& button);
// The pause layout: the button object with its caption → the fill "PauseVR".
engine::Button& AddGazePauseButton(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                                   std::string caption, std::function<void()> onClick);

}  // namespace murk
