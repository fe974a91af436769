#pragma once

#include <glm/glm.hpp>

namespace murk::palette {

// The colours the game's screens and icons share.
inline constexpr glm::vec4 kBone{0.93f, 0.9f, 0.82f, 1};    // text and pale marks
inline constexpr glm::vec4 kBlood{0.95f, 0.2f, 0.14f, 1};   // what is chosen, or a warning
inline constexpr glm::vec4 kFocusRim{0.96f, 0.3f, 0.18f, 1};  // the control the keys hold

}  // namespace murk::palette
