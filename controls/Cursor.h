#pragma once

#include "engine/input/Input.h"
#include "platform/Application.h"

namespace murk {

// The run controllers free the cursor when the player needs it (a loss, a pause) and lock it for
// play. On Android there is no cursor, and they leave it alone unless told otherwise.
inline void FreeCursor(engine::Input& input) {
  input.SetCursorVisible(true);
  input.SetCursorLocked(false);
}
inline void LockCursor(engine::Input& input) {
  input.SetCursorVisible(false);
  input.SetCursorLocked(true);
}
inline void FreeCursorUnlessAndroid(const Application& app, engine::Input& input) {
  if (app.platform() != PlatformKind::Android) FreeCursor(input);
}
inline void LockCursorUnlessAndroid(const Application& app, engine::Input& input) {
  if (app.platform() != PlatformKind::Android) LockCursor(input);
}

}  // namespace murk
