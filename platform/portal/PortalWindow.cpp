#include "platform/portal/PortalWindow.h"

#include "engine/Engine.h"
#include "engine/core/StateWriter.h"

namespace murk {

void PortalWindow::EveryFrame() {
  const engine::Input& input = engine().input();
  if (input.HasButton("Pause") && input.GetButtonDown("Pause")) Close();
}

void PortalWindow::Close() { object().Destroy(); }

void PortalWindow::Describe(engine::StateWriter& out) const { out.Field("window", windowKind); }

}  // namespace murk
