#include "scenes/PlayerRig.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "controls/FirstPersonController.h"
#include "controls/LookAngles.h"
#include "controls/LookSensitivity.h"
#include "controls/MobileControlRig.h"
#include "controls/SoundCaption.h"
#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace murk {
namespace {

constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
// Eyes 1.7 above the feet: 0.8 above the capsule's centre.
constexpr glm::vec3 kEyes(0, 0.8f, 0);

void TuneBody(FirstPersonController& body) {
  body.m_WalkSpeed = 2;
  body.m_RunSpeed = 4;
  body.m_RunstepLenghten = 0.7f;
  body.m_StickToGroundForce = 10;
  body.m_GravityMultiplier = 2;
  body.m_StepInterval = 2;
  body.m_UseFovKick = true;
  body.m_UseHeadBob = true;
  for (int i = 1; i <= 4; ++i) body.m_FootstepSounds.push_back(GameSounds().Get("footstep" + std::to_string(i)));
  body.m_LandSound = GameSounds().Get("land");
  // Eases in and out over the kick.
  body.m_FovKick.increaseCurve = engine::Curve({{0, 0}, {1, 1}});
  body.m_JumpBob.duration = 0.2f;
  body.m_JumpBob.amount = 0.1f;
}

// The object that carries the camera, at eye height above the body's centre.
engine::SceneObject& AddEyes(engine::Scene& scene, engine::SceneObject& player, PlayerEyes eyesOn) {
  if (eyesOn == PlayerEyes::FirstPersonCharacter) {
    engine::SceneObject& eyes = scene.Create("FirstPersonCharacter", &player);
    eyes.SetLocalPosition(kEyes);
    return eyes;
  }
  if (eyesOn == PlayerEyes::CameraRig) {
    engine::SceneObject& rig = scene.Create("CameraRig", &player);
    rig.SetLocalPosition(kEyes);  // a headset adds its own pose on the camera below
    return scene.Create("MainCamera", &rig);
  }
  scene.Create("FirstPersonCharacter", &player);
  engine::SceneObject& eyes = scene.Create("MainCamera", &scene.Create("CameraRig", &player));
  eyes.SetLocalPosition(kEyes);
  return eyes;
}

}  // namespace

engine::SceneObject& BuildPlayer(engine::Scene& scene, Host& host, glm::vec3 position, float yawDegrees, PlayerEyes eyesOn) {
  engine::SceneObject& player = scene.Create("Player");
  player.SetLocalPosition(position);
  player.SetLocalRotation(YawRotation(yawDegrees));
  player.Add<engine::CharacterMover>(kCapsuleRadius, kCapsuleHeight);
  // Footsteps, gasps and the death come from the player's own body: alike in both ears.
  player.Add<engine::AudioSource>().spatial = false;
  auto& body = player.Add<FirstPersonController>(host);
  TuneBody(body);

  AddEyes(scene, player, eyesOn).Add<engine::Camera>().isMain = true;
  engine::SceneObject& changeling = scene.Create("Changeling", &player);
  auto& voices = changeling.Add<engine::AudioSource>();
  voices.clip = GameSounds().Get("changeling");
  voices.loop = true;
  voices.spatial = false;  // it is in the player's head
  changeling.Add<SoundCaption>(CaptionKind::Changeling);  // the figure that wakes it says where from
  changeling.SetActive(false);

  BuildMobileControls(scene, host, body);
  return player;
}

engine::SceneObject& BuildMobileControls(engine::Scene& scene, Host& host, FirstPersonController& body) {
  engine::SceneObject& controls = scene.Create("MobileControlRig");
  controls.Add<MobileControlRig>(host);

  auto& stick = scene.Create("MoveStick", &controls).Add<TouchJoystick>();
  stick.center = {240, 240};
  stick.radius = 160;
  // Upright, in the bottom left corner: left of the run control and of the look pad's half.
  stick.tall = TouchJoystick::Placement{{140, 210}, 110};
  body.joystick = stick;

  // The right half of the screen; with the setting at 0 a drag across it turns 200 degrees.
  auto& pad = scene.Create("LookPad", &controls).Add<TouchLookPad>();
  pad.name = "Camera";
  pad.area = {{0.5f, 0}, {1, 1}};
  pad.sensitivity = kLookPadBase;
  pad.gravity = {0.5f, 0.5f};
  pad.stick = stick;
  body.lookPad = pad;
  return controls;
}

}  // namespace murk
