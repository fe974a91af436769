#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "controls/LookSensitivity.h"

namespace engine {
class SceneObject;
}

namespace murk {

struct Host;

// The look control of the player's body: turns the body about the vertical axis and the camera
// about its x axis, from the mouse axes and, with the touch controls on, the touch look pad named
// "Camera" (on Android only the pad).
// Pitches are in degrees, positive looking up.
class MouseLook {
 public:
  float XSensitivity = kMouseLookFactor;
  float YSensitivity = kMouseLookFactor;
  bool clampVerticalRotation = true;
  float MinimumX = -90;
  float MaximumX = 90;
  bool smooth = false;
  float smoothTime = 5;
  // The player's look sensitivity ("MouseSensitivity", which the body follows), added to both mouse factors.
  float offset = 0;
  // The player's setting: moving the mouse up looks down.
  bool invertY = false;

  void Init(const engine::SceneObject& character, const engine::SceneObject& camera, const Host& host);
  void LookRotation(engine::SceneObject& character, engine::SceneObject& camera);
  glm::quat ClampRotationAroundXAxis(glm::quat q) const;
  // Sets both targets at once, for a body placed by hand.
  void SetTargets(glm::quat character, glm::quat camera);


 private:
  void Pitch(float degrees);

  glm::quat m_CharacterTargetRot{1, 0, 0, 0};
  glm::quat m_CameraTargetRot{1, 0, 0, 0};
  bool isAndroid = false;
};

}  // namespace murk
