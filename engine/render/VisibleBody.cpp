#include "engine/render/VisibleBody.h"

#include "engine/render/Visibility.h"
#include "engine/scene/Scene.h"

namespace engine {

void VisibleBody::OnEnabled() {
  // A copy of a drawn body is not drawn until a pass has seen it.
  visible_ = false;
  scene().system<Visibility>().Add(*this);
}

void VisibleBody::OnDisabled() {
  visible_ = false;
  if (Visibility* visibility = scene().findSystem<Visibility>()) visibility->Remove(*this);
}

void VisibleBody::Describe(StateWriter& out) const {
  out.Field("visible", visible_);
  out.Field("mesh", mesh);
}

}  // namespace engine
