#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/window/Window.h"

namespace murk {

// The game's window; null when none can be had, after one line on `print` that says why and that
// the game goes on headless.
std::unique_ptr<engine::Window> OpenGameWindow(const std::function<void(std::string_view)>& print);

}  // namespace murk
