#include "platform/portal/PortalWindow.h"

#include "engine/Engine.h"
#include "engine/core/StateWriter.h"

namespace murk {

void PortalWindow::EveryFrame() {
  const engine::Input& input = engine().input();
  if (input.HasButton("Pause") && input.GetButtonDown("Pause")) Close();
}

// Hidden at once, so that it is closed for everything in this frame, and gone at its end.
void PortalWindow::Close() {
  object().SetActive(false);
  object().Destroy();
}

void PortalWindow::Describe(engine::StateWriter& out) const { out.Field("window", windowKind); }

}  // namespace murk
