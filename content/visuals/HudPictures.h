#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/TextureData.h"

namespace murk {

// The run's on-screen icons by the names the scenes give them: "eye_unseen" (a shut eye),
// "eye_seen" (wide open, bloodshot), "eye_exit" (open, green: the way out is in sight) and
// "warning" (the icon of failure notices), "news_loading" (the news picture's stand-in) and
// "gaze_fill" (what grows over a button pressed by looking).
std::optional<engine::TextureData> HudPicture(std::string_view name);

}  // namespace murk
