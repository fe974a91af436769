#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

struct Host;
class FirstPersonController;

// The player object "Player" at `position` (the capsule's centre), facing `yawDegrees` (positive
// turns right): its capsule mover, body and audio source, the children "FirstPersonCharacter",
// "CameraRig" with the main camera at "CameraRig/MainCamera", and the inactive "Changeling".
// The on-screen controls come with it (BuildMobileControls). The run controller is added by the
// scene's builder.
engine::SceneObject& BuildPlayer(engine::Scene& scene, Host& host, glm::vec3 position, float yawDegrees);
// How far above the floor the body's centre stands: the level's places are on the floor.
inline constexpr float kBodyCentreHeight = 0.9f;

// The on-screen controls of touch players: "MobileControlRig" with the movement stick "MoveStick"
// (handed to the body) and the look pad "LookPad", registered as "Camera". Laid out for a
// 1920 x 1080 canvas.
engine::SceneObject& BuildMobileControls(engine::Scene& scene, Host& host, FirstPersonController& body);

}  // namespace murk
