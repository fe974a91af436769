/*
 * Moves an object along two legs in turn, one step a call, with all memory between calls in the
 * caller's two flags: one says which leg runs, the other whether that leg's pose has been taken.
 */
#include "frontend/BackdropDrift.h"

#include "engine/scene/SceneObject.h"

namespace murk {
namespace {

void TakePose(engine::SceneObject& self, const engine::SceneObject* pose, bool& posOK) {
  if (posOK) return;
  if (pose) {
    self.SetPosition(pose->position());
    self.SetRotation(pose->rotation());
  }
  posOK = true;
}

}  // namespace

void DriftBackdrop(engine::SceneObject& self, const engine::SceneObject* pos1, const engine::SceneObject* pos2,
                   bool& isitFirstAnimation, bool& posOK, float frameTime) {
  const float step = kDriftSpeed * frameTime;
  if (isitFirstAnimation) {
    TakePose(self, pos1, posOK);
    if (self.position().x > kFirstLegEndX) {
      self.Translate({-step, 0, 0}, engine::Space::World);
    } else {
      isitFirstAnimation = false;
      // Makes the next call take the second pose; the object stands still in this one.
      posOK = false;
    }
    return;
  }
  TakePose(self, pos2, posOK);
  if (self.position().z < kSecondLegEndZ) {
    self.Translate({0, 0, step}, engine::Space::World);
  } else {
    isitFirstAnimation = true;
    posOK = false;
  }
}

}  // namespace murk
