#include "controls/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "controls/LookAngles.h"
#include "controls/InputRouter.h"
#include "controls/TouchLookPad.h"
#include "engine/Engine.h"
#include "platform/Application.h"
#include "platform/Host.h"

namespace murk {
namespace {

// Small pad values are the jitter of a resting finger.
float PastDeadZone(float value) { return value > -0.5f && value < 0.5f ? 0 : value; }

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0; }

// Rotations of the pitch are clamped in pieces small enough that a pitch past 180 degrees within one
// frame cannot read as its opposite.
constexpr float kLargestClampedPiece = 45;
// Beyond a whole turn one frame's pitch only presses against the limit.
constexpr float kLargestFramePitch = 360;

}  // namespace

void MouseLook::Init(const engine::SceneObject& character, const engine::SceneObject& camera, const Host& host) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
  isAndroid = host.app.platform() == PlatformKind::Android;
}

void MouseLook::LookRotation(engine::SceneObject& character, engine::SceneObject& camera) {
  engine::EngineState& engine = character.scene().engine();
  float turn = 0;
  float pitch = 0;
  // With the touch controls on, fingers look only through the pad: the pointer motion a platform
  // makes of a finger (a drag on the stick included) is not the mouse's.
  const bool byTouch = isAndroid || InputRouter::touchInputActive;
  if (!isAndroid && !(byTouch && !engine.input().touches().empty())) {
    turn = engine.input().GetAxis("Mouse X") * (XSensitivity + offset);
    pitch = engine.input().GetAxis("Mouse Y") * (YSensitivity + offset) * (invertY ? -1.0f : 1.0f);
  }
  if (byTouch) {
    turn += PastDeadZone(TouchLookPad::GetHorizontalAxis("Camera", engine.log()));
    pitch += PastDeadZone(TouchLookPad::GetVerticalAxis("Camera", engine.log()));
  }
  m_CharacterTargetRot = glm::normalize(m_CharacterTargetRot * YawRotation(FiniteOrZero(turn)));
  Pitch(FiniteOrZero(pitch));
  if (smooth) {
    const float fraction = std::clamp(smoothTime * engine.clock().frameTime(), 0.0f, 1.0f);
    character.SetLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, fraction));
    camera.SetLocalRotation(glm::slerp(camera.localRotation(), m_CameraTargetRot, fraction));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
}

void MouseLook::Pitch(float degrees) {
  if (!clampVerticalRotation) {
    m_CameraTargetRot = glm::normalize(m_CameraTargetRot * PitchRotation(degrees));
    return;
  }
  float left = std::clamp(degrees, -kLargestFramePitch, kLargestFramePitch);
  do {
    const float piece = std::clamp(left, -kLargestClampedPiece, kLargestClampedPiece);
    m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot * PitchRotation(piece));
    left -= piece;
  } while (left != 0);
}

glm::quat MouseLook::ClampRotationAroundXAxis(glm::quat q) const {
  // A half turn has no w to divide by: it stands at whichever limit its x leans to.
  if (std::abs(q.w) < 1e-6f) q = glm::quat(1e-6f, q.x, q.y, q.z);
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1;
  // Not std::clamp: limits set the wrong way round by a scene must not be undefined behaviour.
  const float pitch = std::min(std::max(glm::degrees(2 * std::atan(q.x)), MinimumX), MaximumX);
  q.x = std::tan(0.5f * glm::radians(pitch));
  return glm::normalize(q);
}

void MouseLook::SetTargets(glm::quat character, glm::quat camera) {
  m_CharacterTargetRot = character;
  m_CameraTargetRot = camera;
}

}  // namespace murk
