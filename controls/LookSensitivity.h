#pragma once

#include <glm/glm.hpp>

namespace murk {

// The stored look sensitivity ("MouseSensitivity") and what it does. The mouse turns by its axes
// times (kMouseLookFactor + value); a look pad adds value times kPadSensitivityWeight to its base.
// With the pad's base at kMouseLookFactor times the weight, touch scales by (kMouseLookFactor +
// value) / kMouseLookFactor just as the mouse does, so every position of the menu's slider, from
// kLowestLookSensitivity to kHighestLookSensitivity, turns the view the right way on both.
inline constexpr float kMouseLookFactor = 2;
inline constexpr glm::vec2 kPadSensitivityWeight{200, 100};
inline constexpr glm::vec2 kLookPadBase = kPadSensitivityWeight * kMouseLookFactor;
inline constexpr float kLowestLookSensitivity = -1;
inline constexpr float kHighestLookSensitivity = 3;
static_assert(kMouseLookFactor + kLowestLookSensitivity > 0, "the slider's lowest end must still turn the right way");

}  // namespace murk
