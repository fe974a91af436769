/*
 * Copies the tracker's orientation to the object only when its revision number differs from the
 * last one copied.
 */
#include "controls/HeadFollower.h"

#include "engine/scene/SceneObject.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"

namespace murk {

void HeadFollower::EveryFrame() {
  const HeadTracker& head = host_->vr.head();
  if (head.revision() == headRevision_) return;
  headRevision_ = head.revision();
  object().SetLocalRotation(head.orientation());
}

}  // namespace murk
