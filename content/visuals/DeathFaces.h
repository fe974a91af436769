#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/TextureData.h"

namespace murk {

// The creature's face seen from a hand's breadth, filling the screen at the moment of a death:
// "face_tall" (long and narrow, a long gaping mouth) and "face_hunched" (broad, a heavy brow, a wide
// torn mouth), as the two figures' heads look. Dark around the head, opaque.
std::optional<engine::TextureData> DeathFace(std::string_view name);

}  // namespace murk
