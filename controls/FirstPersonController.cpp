/*
 * Moves the player's capsule in physics steps and handles the view, the settings and landings in
 * frames. A physics step reads the input, lays the wish to move along the ground, moves the body,
 * and only then advances the footsteps and the camera's bob from the mover's velocity. Frames and
 * steps share m_MoveDir: steps build it up, while a frame clears its vertical part when the body
 * lands or leaves the ground. OnStart must come first, since it finds the mover, the camera and
 * the sound source. In VR m_Camera stays empty, which turns off mouse look, bob and the player
 * settings.
 */
#include "controls/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/HeadFollower.h"
#include "controls/InputRouter.h"
#include "controls/LookAngles.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Waits.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "platform/VrDisplay.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

constexpr const char* kVrCameraPath = "CameraRig/MainCamera";

// Takes out the part of `vector` along `normal`, which need not be of unit length. A zero normal,
// as when no ground was found, returns the vector unchanged instead of dividing by zero. Example:
// (1, 0, 0) on the normal (0.6, 0.8, 0) gives (0.64, -0.48, 0).
glm::vec3 ProjectOnPlane(glm::vec3 vector, glm::vec3 normal) {
  const float squared = glm::dot(normal, normal);
  if (squared < std::numeric_limits<float>::denorm_min()) return vector;
  return vector - normal * (glm::dot(vector, normal) / squared);
}

// A vector too short to have a dependable direction becomes zero, so standing still yields no
// movement rather than a division by zero.
template <class Vector>
Vector Normalized(Vector vector) {
  const float length = glm::length(vector);
  return length > 0.00001f ? vector / length : Vector(0);
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0; }

}  // namespace

FirstPersonController::FirstPersonController(Host& host)
    : Cloneable(engine::kEveryFrame | engine::kEveryPhysicsStep), host_(&host) {}

void FirstPersonController::OnStart() {
  InputRouter::Connect(engine().input());
  isAndroid = host_->app.platform() == PlatformKind::Android;
  m_CharacterController = object().Get<engine::CharacterMover>();
  // Only reported: the frame and the physics step each return early without a mover, and the
  // helpers they call rely on that check.
  if (!m_CharacterController)
    log().Error("controls: the player body \"" + object().Path() + "\" has no character mover");
  if (VR) {
    host_->vr.SetEnabled(true);
    VRCamera = object().Find(kVrCameraPath);
    if (!VRCamera) log().Error("controls: the VR body has no child \"" + std::string(kVrCameraPath) + "\"");
    else if (!VRCamera->Get<HeadFollower>()) VRCamera->Add<HeadFollower>(*host_);
  } else {
    m_Camera = engine::MainCamera(scene());
    if (m_Camera) {
      m_OriginalCameraPosition = m_Camera->object().localPosition();
      // All three start equal, so the first physics step does not take the scene's own placing for
      // a move made by another.
      cameraRest_ = cameraAsPlaced_ = m_OriginalCameraPosition;
      m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
      baseFieldOfView_ = m_Camera->fieldOfView;
    }
    m_FovKick.Setup(m_Camera.get(), log());
  }
  m_StepCycle = 0;
  m_NextStep = 0;
  m_AudioSource = object().Get<engine::AudioSource>();
  if (!VR && m_Camera) m_MouseLook.Init(object(), m_Camera->object(), *host_);
}

// The body's settings, read here alone and whenever they change, so a change on the settings page,
// the menu or the console shows in the next frame.
void FirstPersonController::FollowPlayerSettings() {
  const Prefs& prefs = host_->prefs;
  if (!settings_.Changed(prefs)) return;
  m_MouseLook.invertY = PlayerSettingOn(prefs, keys::kInvertLook);
  m_MouseLook.offset = prefs.GetFloat(keys::kMouseSensitivity);
  if (lookPad) lookPad->lookSensitivity = m_MouseLook.offset;
  headBobAllowed_ = PlayerSettingOn(prefs, keys::kHeadBob);
  const bool kick = PlayerSettingOn(prefs, keys::kFovKick);
  // Settling comes before the field of view is shifted below: the view first returns to the old
  // base, and the shift then carries it to the new one.
  if (fovKickAllowed_ && !kick) m_FovKick.Settle();
  fovKickAllowed_ = kick;
  const float fieldOfView = ReadPlayerSetting(prefs, keys::kFieldOfView);
  if (!m_Camera || fieldOfView == baseFieldOfView_) return;
  // Shifts by the difference instead of setting the value, so a kick under way keeps its share.
  // With a base of 60 and the view at 63, a new setting of 70 gives 73.
  m_Camera->fieldOfView += fieldOfView - baseFieldOfView_;
  baseFieldOfView_ = fieldOfView;
  m_FovKick.Rebase(fieldOfView);
}

void FirstPersonController::EveryFrame() {
  if (!VR) {
    FollowPlayerSettings();
    RotateView();
  }
  const engine::CharacterMover* mover = m_CharacterController.get();
  if (!mover) return;
  const bool grounded = mover->grounded();
  // The flag starts false, so a body that begins on the ground also lands once, with dip and
  // sound.
  if (!m_PreviouslyGrounded && grounded) {
    StartRoutine(m_JumpBob.Dip(clock()));
    PlayLandingSound();
    m_MoveDir.y = 0;
  }
  // On the ground m_MoveDir.y holds the downward press of m_StickToGroundForce; cleared here, it
  // does not become the starting speed of a fall.
  if (!grounded && m_PreviouslyGrounded) m_MoveDir.y = 0;
  m_PreviouslyGrounded = grounded;
}

void FirstPersonController::EveryPhysicsStep() {
  engine::CharacterMover* mover = m_CharacterController.get();
  if (!mover) return;
  const float step = clock().physicsStep();
  // Must run before the rest of the step: it also refreshes m_Input and m_IsWalking, which the
  // direction, the step cycle and the bob read.
  const float speed = GetInput();
  const engine::SceneObject& facing = VR && VRCamera ? *VRCamera : object();
  desiredMove = facing.forward() * m_Input.y + facing.right() * m_Input.x;

  auto& physics = scene().system<engine::PhysicsWorld>();
  glm::vec3 groundNormal(0);
  if (auto hit = physics.SphereCast(object().position(), mover->radius(), glm::vec3(0, -1, 0), mover->height() / 2))
    groundNormal = hit->normal;
  // The direction has length 1 or 0, so a half-tilted stick moves the body as fast as a full one.
  // Only x and z are used below, which slows the body on slopes: the direction (0.8, -0.6, 0) at
  // speed 4 gives 3.2 along x.
  desiredMove = Normalized(ProjectOnPlane(desiredMove, groundNormal));

  m_MoveDir.x = desiredMove.x * speed;
  m_MoveDir.z = desiredMove.z * speed;
  if (mover->grounded())
    m_MoveDir.y = -m_StickToGroundForce;
  else
    m_MoveDir += physics.gravity() * m_GravityMultiplier * step;
  mover->Move(m_MoveDir * step);

  ProgressStepCycle(speed);
  UpdateCameraPosition(speed);
}

// With the touch controls on, the stick moves the body on every platform; elsewhere than on Android
// the keys still do while the stick is let go.
glm::vec2 FirstPersonController::ReadMovement() {
  const glm::vec2 keys(InputRouter::GetAxis("Horizontal"), InputRouter::GetAxis("Vertical"));
  if (VR || !(isAndroid || InputRouter::touchInputActive)) return keys;
  const TouchJoystick* stick = joystick.get();
  if (!stick && isAndroid) {
    // Movement is read every physics step, so the error is logged once and not again.
    if (!joystickMissingReported_) log().Error("controls: the player body has no touch joystick; it stands still");
    joystickMissingReported_ = true;
    return glm::vec2(0);
  }
  const glm::vec2 tilt = stick ? glm::vec2(stick->horizontal(), stick->vertical()) : glm::vec2(0);
  return isAndroid || tilt != glm::vec2(0) ? tilt : keys;
}

float FirstPersonController::GetInput() {
  const glm::vec2 movement = ReadMovement();
  const bool wasWalking = m_IsWalking;
  const bool runHeld = std::any_of(runControls.begin(), runControls.end(), [](const auto& control) {
    return control && control->held();
  });
  m_IsWalking = !InputRouter::GetButton("Run") && !runHeld;
  const float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  // A faulty axis must not carry the body off to nowhere.
  m_Input = glm::vec2(FiniteOrZero(movement.x), FiniteOrZero(movement.y));
  // Shortens diagonals only: (1, 1) becomes about (0.71, 0.71), while a smaller tilt is kept.
  if (glm::dot(m_Input, m_Input) > 1) m_Input = Normalized(m_Input);

  const glm::vec3 velocity = m_CharacterController->velocity();
  // A kick needs a change of gait in the very step in which the body is moving. Pressing Run while
  // standing changes the gait without a kick, and setting off afterwards brings none either.
  if (m_IsWalking != wasWalking && m_UseFovKick && fovKickAllowed_ && glm::dot(velocity, velocity) > 0) {
    scene().routines().StopAllOf(this);
    // A dip stopped halfway would keep the camera lowered.
    m_JumpBob.Reset();
    StartRoutine(m_IsWalking ? m_FovKick.KickDown() : m_FovKick.KickUp());
  }
  return speed;
}

// The cycle grows by the body's real speed plus the chosen speed times StepFactor. Walking at 2
// adds 2 + 2 = 4 a second, so an interval of 2 sounds a step about every 0.5 s; running at 4 adds
// 4 + 4 * 0.7 = 6.8, about every 0.29 s.
void FirstPersonController::ProgressStepCycle(float speed) {
  const glm::vec3 velocity = m_CharacterController->velocity();
  if (glm::dot(velocity, velocity) > 0 && m_Input != glm::vec2(0))
    m_StepCycle += (glm::length(velocity) + speed * StepFactor()) * clock().physicsStep();
  if (!(m_StepCycle > m_NextStep)) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
  engine::AudioSource* audio = m_AudioSource.get();
  // In the air the step is silent, yet the cycle has already moved on, so no missed steps are made
  // up on landing.
  if (!m_CharacterController->grounded() || !audio || m_FootstepSounds.empty()) return;
  // Element 0 holds the clip just heard and is never picked, so no clip plays twice in a row.
  const int count = static_cast<int>(m_FootstepSounds.size());
  const auto picked = static_cast<std::size_t>(count < 2 ? 0 : random().Range(1, count));
  audio->clip = m_FootstepSounds[picked];
  audio->PlayOneShot(audio->clip);
  // Swaps the picked clip with element 0, with audio->clip holding the picked one meanwhile. From
  // A, B, C a pick of 2 plays C and leaves C, B, A.
  m_FootstepSounds[picked] = m_FootstepSounds[0];
  m_FootstepSounds[0] = audio->clip;
}

void FirstPersonController::PlayLandingSound() {
  if (engine::AudioSource* audio = m_AudioSource.get()) {
    audio->clip = m_LandSound;
    audio->Play();
  }
  // Sets the next footstep 0.5 of the cycle after the landing, whatever was due before; at a
  // walking growth of 4 a second that is 0.125 s.
  m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::UpdateCameraPosition(float speed) {
  if (!m_UseHeadBob || !m_Camera) return;
  engine::SceneObject& camera = m_Camera->object();
  const engine::CharacterMover& mover = *m_CharacterController;
  const float pace = glm::length(mover.velocity());
  glm::vec3 position = camera.localPosition();
  // A place written by another since the last step (a guide figure lowering the eyes) is the rest
  // the bob swings around from now on.
  if (position != cameraAsPlaced_) cameraRest_ = position;
  if (pace > 0 && mover.grounded() && headBobAllowed_) {
    // Bob's result is measured from the original camera place, so that place is subtracted and
    // only the swing is added to the present rest.
    position = cameraRest_ + m_HeadBob.Bob(pace + speed * StepFactor(), clock().physicsStep()) - m_OriginalCameraPosition;
    position.y -= m_JumpBob.offset();
  } else if (!headBobAllowed_) {
    position = cameraRest_ - glm::vec3(0, m_JumpBob.offset(), 0);
  } else {
    // Standing or airborne, only the height returns to rest; x and z stay where the last swing
    // left them, so the camera does not jump sideways.
    position.y = cameraRest_.y - m_JumpBob.offset();
  }
  camera.SetLocalPosition(position);
  // Kept exactly as written, because the next step recognises another's write by plain inequality.
  cameraAsPlaced_ = position;
}

void FirstPersonController::RotateView() {
  if (m_Camera) m_MouseLook.LookRotation(object(), m_Camera->object());
}

// Walk and run get equal speeds, so holding Run makes the body no faster during the burst. It ends
// with both at 2 and does not bring back the speeds from before.
engine::Routine FirstPersonController::RUN() {
  m_WalkSpeed = 7;
  m_RunSpeed = 7;
  co_await engine::GameSeconds(2);
  m_WalkSpeed = 4;
  m_RunSpeed = 4;
  co_await engine::GameSeconds(3);
  m_WalkSpeed = 2;
  m_RunSpeed = 2;
}

bool FirstPersonController::OnMessage(std::string_view message) {
  if (message != "RUN") return false;
  StartRoutine(RUN());
  return true;
}

// The lookup by path serves calls made before OnStart has found a camera, and bodies left without
// one. The result may be null, so callers check it.
engine::SceneObject* FirstPersonController::CameraObject() const {
  if (VR && VRCamera) return VRCamera.get();
  if (m_Camera) return &m_Camera->object();
  return object().Find(kVrCameraPath);
}

void FirstPersonController::Teleport(glm::vec3 position) {
  object().SetPosition(position);
  // Drops the fall speed gathered so far, which would otherwise carry on at the new place.
  m_MoveDir = glm::vec3(0);
}

void FirstPersonController::Face(float yawDegrees, std::optional<float> pitchDegrees) {
  object().SetLocalRotation(YawRotation(yawDegrees));
  engine::SceneObject* camera = CameraObject();
  if (camera && pitchDegrees) {
    float pitch = *pitchDegrees;
    // Applies the same limits as the mouse look: with limits of -90 and 90, a pitch of 120 becomes
    // 90.
    if (m_MouseLook.clampVerticalRotation)
      pitch = std::min(std::max(pitch, m_MouseLook.MinimumX), m_MouseLook.MaximumX);
    camera->SetLocalRotation(PitchRotation(pitch));
  }
  // Read back after both turns, so the mouse look goes on from the new facing and not from its
  // earlier targets. Without a camera the pitch target is the identity rotation.
  m_MouseLook.SetTargets(object().localRotation(), camera ? camera->localRotation() : glm::quat(1, 0, 0, 0));
}

void FirstPersonController::Describe(engine::StateWriter& out) const {
  out.Field("m_WalkSpeed", m_WalkSpeed);
  out.Field("m_RunSpeed", m_RunSpeed);
  out.Field("m_IsWalking", m_IsWalking);
  out.Field("VR", VR);
  // The heading comes from the body's world rotation, the pitch from the camera's rotation
  // relative to its parent; without a camera the pitch is left out.
  out.Field("heading", HeadingOf(object().rotation()));
  if (const engine::SceneObject* camera = CameraObject()) out.Field("pitch", PitchOf(camera->localRotation()));
}

}  // namespace murk
