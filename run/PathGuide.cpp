#include "run/PathGuide.h"

#include <string>

#include "controls/FirstPersonController.h"
#include "controls/SoundCaption.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "run/Deaf.h"

namespace murk {
namespace {

constexpr const char* kTouchedNote = "You have became one of them";
// The camera's height over the body at 2 units, and where a touch puts it back.
constexpr float kCameraHeight = 0.8f;
// The field of view the warp's formulas are written for; another base takes the same change.
constexpr float kFormulaFieldOfView = 60;

}  // namespace

void PathGuide::OnStart() {
  VR = scene().name() == "VR";
  if (!FindPlayerParts()) {
    broken_ = true;
    return;
  }
  changingMode = random().Range(0, 3);
}

bool PathGuide::FindPlayerParts() {
  const std::string figure = "run: the guide figure \"" + object().Path() + "\" ";
  engine::SceneObject* body = player.get();
  if (!body) {
    log().Error(figure + "has no player");
    return false;
  }
  playerCode = body->Get<Deaf>();
  body_ = body->Get<FirstPersonController>();
  // Two player layouts are accepted: one object that is moved and also carries the camera, or a
  // rig that is moved with the camera on its child.
  if (engine::SceneObject* character = body->Find("FirstPersonCharacter")) {
    playerCamera = character;
    cameraComp = character->Get<engine::Camera>();
  } else {
    playerCamera = body->Find("CameraRig");
    engine::SceneObject* eyes = body->Find("CameraRig/MainCamera");
    cameraComp = eyes ? eyes->Get<engine::Camera>() : nullptr;
  }
  engine::SceneObject* changeling = body->Find("Changeling");
  playerSource = changeling ? changeling->Get<engine::AudioSource>() : nullptr;
  caption_ = changeling ? changeling->Get<SoundCaption>() : nullptr;
  // The first-person controller and the caption are optional: without them the warp uses a base of
  // 60 and no caption is claimed.
  if (playerCode && playerCamera && cameraComp && playerSource) return true;
  log().Error(figure + "finds no Deaf controller, camera (\"FirstPersonCharacter\" or \"CameraRig/MainCamera\") " +
              "or \"Changeling\" sound on \"" + body->Path() + "\"; it does nothing");
  return false;
}

bool PathGuide::PartsLive() const { return !broken_ && player && playerCode && playerCamera && cameraComp && playerSource; }

void PathGuide::EveryFrame() {
  if (!PartsLive()) return;
  distance = glm::distance(player->position(), object().position());
  if (distance < kReach && !done) {
    if (paused) {
      playerSource->Play();
      paused = false;
    }
    ClaimCaption();
    Distort();
  } else {
    ReleaseCaption();
    if (!paused) {
      // Stepping out of this reach straight into another's, the figure now nearest keeps it playing.
      if (!AnotherFigureInReach()) playerSource->Pause();
      paused = true;
    }
  }
}

bool PathGuide::AnotherFigureInReach() const {
  bool found = false;
  scene().ForEachObject([&](const engine::SceneObject& other) {
    const PathGuide* figure = other.Get<PathGuide>();
    found = found || (figure && figure != this && figure->live() && figure->PartsLive() && !figure->done &&
                      figure->playerSource.get() == playerSource.get() &&
                      glm::distance(player->position(), other.position()) < kReach);
  });
  return found;
}

void PathGuide::ClaimCaption() {
  SoundCaption* caption = caption_.get();
  if (!caption) return;
  const engine::SceneObject* current = caption->from.get();
  // The nearest figure holds the caption; at equal distance the present holder keeps it.
  if (!current || current == &object() || distance < glm::distance(player->position(), current->position()))
    caption->from = object();
}

void PathGuide::ReleaseCaption() {
  // Only its own claim is cleared, so a figure out of reach does not wipe the caption of another.
  if (SoundCaption* caption = caption_.get(); caption && caption->from.get() == &object()) caption->from = nullptr;
}

void PathGuide::Distort() {
  if (VR && changingMode != 1) {
    changingMode = 1;  // the headset keeps its own view; only the height changes, from the next frame
    return;
  }
  // The formulas' change from 60, on the player's own base: as large a warp at every base, and at
  // 2 units still the base itself.
  const float base = body_ ? body_->baseFieldOfView() : kFormulaFieldOfView;
  switch (changingMode) {
    case 0: cameraComp->fieldOfView = base + (distance * 0.5f * 60 - kFormulaFieldOfView); break;
    case 1: playerCamera->SetLocalPosition({0, distance * 0.4f, 0}); break;
    default: cameraComp->fieldOfView = base + (120 - 30 * distance - kFormulaFieldOfView); break;
  }
}

void PathGuide::OnContact(engine::SceneObject& /*other*/) {
  if (!PartsLive()) return;
  done = true;
  playerCamera->SetLocalPosition({0, kCameraHeight, 0});
  playerCode->Die(kTouchedNote);
}

void PathGuide::Describe(engine::StateWriter& out) const {
  out.Field("distance", distance);
  out.Field("changingMode", changingMode);
  out.Field("paused", paused);
  out.Field("done", done);
  out.Field("VR", VR);
  if (const Deaf* run = playerCode.get()) out.Field("guides", run->GuideListOf(object()));
}

}  // namespace murk
