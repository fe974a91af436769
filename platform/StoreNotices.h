#pragma once

#include <string_view>

namespace murk {

// What the player is told when the store keeps nothing past this session.
inline constexpr std::string_view kAnotherGameNotice =
    "Another copy of the game is running: nothing you do in this one is saved.";
inline constexpr std::string_view kAnotherTabNotice =
    "The game is open in another tab: nothing you do in this one is saved.";
inline constexpr std::string_view kNotSavedNotice = "Your saved data cannot be written: nothing you do now is saved.";

}  // namespace murk
