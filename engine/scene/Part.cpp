/*
 * Works out whether a part is live and tells the scene and the part only when that changes.
 */
#include "engine/scene/Part.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene& Part::scene() const { return object_->scene(); }

void Part::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Part::Refresh() {
  const bool shouldBeLive = enabled_ && object_->activeInHierarchy() && object_->scene().awake() && !doomed_;
  if (shouldBeLive == live_) return;
  // Set before the callbacks, so a nested Refresh that finds the same answer returns early.
  live_ = shouldBeLive;
  if (live_) {
    object_->scene().PartBecameLive(*this);
    OnEnabled();
  } else {
    OnDisabled();
    object_->scene().PartStoppedBeingLive(*this);
  }
}

}  // namespace engine
