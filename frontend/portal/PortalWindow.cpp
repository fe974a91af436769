#include "frontend/portal/PortalWindow.h"

#include "engine/Engine.h"
#include "engine/core/StateWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CancelPress.h"

namespace murk {

void PortalWindow::EveryFrame() {
  if (engine::CancelPressed(engine().input())) Close();
}

// Hidden at once, so that it is closed for everything in this frame, and gone at its end.
void PortalWindow::Close() {
  object().SetActive(false);
  object().Destroy();
  if (stand) {
    stand->SetActive(false);
    stand->Destroy();
  }
}

void PortalWindow::Describe(engine::StateWriter& out) const { out.Field("window", windowKind); }

}  // namespace murk
