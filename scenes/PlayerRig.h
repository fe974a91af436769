#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

struct Host;
class FirstPersonController;

// Where the player's camera sits, 0.8 above the body's centre. The deaf mode's guide figures look
// for it on "FirstPersonCharacter", else on "CameraRig/MainCamera", and move that object (or the rig).
enum class PlayerEyes {
  Both,                  // the children "FirstPersonCharacter" (empty) and "CameraRig", the camera at "CameraRig/MainCamera"
  FirstPersonCharacter,  // the camera on the child "FirstPersonCharacter"
  CameraRig,             // the child "CameraRig" at eye height, the camera on "CameraRig/MainCamera" (for a headset)
};

// The player object "Player" at `position` (the capsule's centre), facing `yawDegrees` (positive
// turns right): its capsule mover, body and audio source, the camera's children (`eyesOn`), and
// the inactive "Changeling" with the guide figures' looped sound. The on-screen controls come with
// it (BuildMobileControls), unless the body is made a headset's (MakeHeadsetBody). The run controller is added by the scene's builder.
engine::SceneObject& BuildPlayer(engine::Scene& scene, Host& host, glm::vec3 position, float yawDegrees,
                                 PlayerEyes eyesOn = PlayerEyes::Both);
// How far above the floor the body's centre stands: the level's places are on the floor.
inline constexpr float kBodyCentreHeight = 0.9f;

// The on-screen controls of touch players: "MobileControlRig" with the movement stick "MoveStick"
// (handed to the body) and the look pad "LookPad", registered as "Camera". Laid out for a
// 1920 x 1080 canvas.
engine::SceneObject& BuildMobileControls(engine::Scene& scene, Host& host, FirstPersonController& body);

}  // namespace murk
