#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "controls/FovKick.h"
#include "controls/HeadBob.h"
#include "controls/LandingDip.h"
#include "controls/MouseLook.h"
#include "controls/TouchHoldButton.h"
#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "engine/assets/Clip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "progress/SettingsWatch.h"

namespace murk {

struct Host;

// The player's body: walks and runs a capsule through the maze under gravity, pressed to the ground,
// with footsteps, a landing sound, head bob, a field-of-view kick when running and the speed burst
// of the message "RUN". Outside VR it looks through its MouseLook; in VR the headset turns the camera
// and the body walks the way the headset faces. It cannot jump and pushes nothing.
class FirstPersonController : public engine::Cloneable<FirstPersonController, engine::Behaviour> {
 public:
  explicit FirstPersonController(Host& host);

  // Set up in the scene.
  float m_WalkSpeed = 2;  // units a second; the burst writes it
  float m_RunSpeed = 4;   // the burst and the free mode write it
  float m_RunstepLenghten = 0.7f;
  float m_StickToGroundForce = 10;
  float m_GravityMultiplier = 2;
  bool VR = false;
  bool m_UseFovKick = true;
  bool m_UseHeadBob = true;
  float m_StepInterval = 2;
  std::vector<engine::Clip> m_FootstepSounds;  // reordered as they play
  engine::Clip m_LandSound;
  engine::Ref<TouchJoystick> joystick;  // Android outside VR
  engine::Ref<TouchLookPad> lookPad;    // the touch controls' look, kept to the player's look sensitivity
  std::vector<engine::Ref<TouchHoldButton>> runControls;  // the on-screen run controls: one held holds "Run"
  MouseLook m_MouseLook;
  FovKick m_FovKick;
  HeadBob m_HeadBob;
  LandingDip m_JumpBob;
  // Kept for the headset's own controls, which nothing reads yet.
  int VRControlMethod = 1;

  // For a scene control.
  void MoveIt(bool moveItOrNot) { move = moveItOrNot; }
  // The speed burst after an escape: 7 for 2 s, 4 for 3 s, then 2, in game time.
  engine::Routine RUN();

  // Puts the body at `position`, at rest.
  void Teleport(glm::vec3 position);
  // Turns the body to a heading and, when given, the camera to a pitch, in degrees.
  void Face(float yawDegrees, std::optional<float> pitchDegrees);

  void OnStart() override;
  void EveryFrame() override;
  void EveryPhysicsStep() override;
  bool OnMessage(std::string_view message) override;
  std::string_view kind() const override { return "FirstPersonController"; }
  void Describe(engine::StateWriter& out) const override;

  bool walking() const { return m_IsWalking; }
  // The camera's field of view before any kick or warp: the player's setting once the body has started.
  float baseFieldOfView() const { return baseFieldOfView_; }

 private:
  float GetInput();
  glm::vec2 ReadMovement();
  void ProgressStepCycle(float speed);
  void PlayFootStepAudio();
  void UpdateCameraPosition(float speed);
  void PlayLandingSound();
  void RotateView();
  void FollowPlayerSettings();
  float StepFactor() const { return m_IsWalking ? 1 : m_RunstepLenghten; }
  engine::SceneObject* CameraObject() const;

  Host* host_;
  bool m_IsWalking = true;
  glm::vec2 m_Input{0};
  glm::vec3 desiredMove{0};
  glm::vec3 m_MoveDir{0};
  engine::Ref<engine::CharacterMover> m_CharacterController;
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::SceneObject> VRCamera;
  glm::vec3 m_OriginalCameraPosition{0};
  glm::vec3 cameraRest_{0};      // where the bob swings around: the start's place, or the last one written by another
  glm::vec3 cameraAsPlaced_{0};  // where the bob last put the camera
  bool m_PreviouslyGrounded = false;
  float m_StepCycle = 0;
  float m_NextStep = 0;
  bool isAndroid = false;
  bool move = false;
  bool joystickMissingReported_ = false;
  float baseFieldOfView_ = 0;  // the camera's as the scene made it, then the player's setting
  SettingsWatch settings_;
  // The player's comfort settings, on top of the scene's m_UseHeadBob and m_UseFovKick.
  bool headBobAllowed_ = true;
  bool fovKickAllowed_ = true;
};

}  // namespace murk
