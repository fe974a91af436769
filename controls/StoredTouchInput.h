#pragma once

#include "controls/InputRouter.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"

namespace murk {

// On a web build a stored "TouchInput" decides whether the on-screen controls show. The rig reads
// it as it starts, so the first run after the page loads already has them; the run controllers read
// it again at their start.
inline void ApplyStoredTouchInput(Host& host) {
  if (host.app.platform() == PlatformKind::Web && host.prefs.HasKey(keys::kTouchInput))
    InputRouter::touchInputActive = host.prefs.GetInt(keys::kTouchInput) == 1;
}

}  // namespace murk
