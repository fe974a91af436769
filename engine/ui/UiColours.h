#pragma once

#include <glm/glm.hpp>

// The look of every drawn control, dark and worn with a rust-red accent: the painter draws with
// these, and the window's own overlays (notifications, the console) take theirs from them.
namespace engine::ui_colours {

inline constexpr glm::vec4 kControlFill{0.06f, 0.055f, 0.05f, 0.82f};
inline constexpr glm::vec4 kControlHover{0.24f, 0.07f, 0.05f, 0.9f};
inline constexpr glm::vec4 kControlPressed{0.42f, 0.09f, 0.06f, 0.95f};
inline constexpr glm::vec4 kControlRim{0.78f, 0.72f, 0.62f, 0.55f};
inline constexpr glm::vec4 kControlRimHot{0.98f, 0.88f, 0.72f, 0.95f};
inline constexpr glm::vec4 kTrack{0, 0, 0, 0.55f};
inline constexpr glm::vec4 kPale{0.9f, 0.86f, 0.76f, 1};
inline constexpr glm::vec4 kAlarm{0.9f, 0.1f, 0.07f, 1};
inline constexpr glm::vec4 kPlaceholder{0.62f, 0.6f, 0.56f, 0.7f};

// The same colour at another opacity.
constexpr glm::vec4 WithAlpha(glm::vec4 colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

}  // namespace engine::ui_colours
