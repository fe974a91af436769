#pragma once

#include "engine/input/Input.h"

namespace engine {

// The input's "Pause" (Escape, or the pad's Start) pressed this frame: what closes a window or a
// page shown over the rest, as its own close control does.
inline bool CancelPressed(const Input& input) { return input.HasButton("Pause") && input.GetButtonDown("Pause"); }

}  // namespace engine
