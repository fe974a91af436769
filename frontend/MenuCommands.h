#pragma once

#include <functional>
#include <string>

#include "engine/core/CommandTable.h"

namespace engine {
class Engine;
}  // namespace engine

namespace murk {

// The on-screen controls' commands: click (a button), type (a text field) and toggle, each as a
// press by hand. `clickedByHand` hears the path of each button clicked (the replay keeps them).
engine::CommandTable MenuCommands(engine::Engine& engine, std::function<void(const std::string& path)> clickedByHand);

}  // namespace murk
