#pragma once

#include "engine/scene/Part.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Keeps another object active exactly while this part is live: something that belongs with its
// owner (an on-screen display with the body it reports on) without being its child.
class ActiveAlong : public Cloneable<ActiveAlong> {
 public:
  explicit ActiveAlong(SceneObject& follower) : follower_(follower) {}

  void OnEnabled() override { Follow(true); }
  void OnDisabled() override { Follow(false); }

 private:
  void Follow(bool active) {
    if (follower_) follower_->SetActive(active);
  }

  Ref<SceneObject> follower_;
};

}  // namespace engine
