#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/CommandTable.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace murk {

// A caption shown now: its kind's name and the way its arrow points, in degrees from the camera's
// facing (positive right).
struct CaptionBearing {
  std::string_view what;
  float angle;
};
// The captions a scene shows now, loudest first; none when the scene shows no captions at all.
using ShownCaptions = std::function<std::optional<std::vector<CaptionBearing>>(const engine::Scene&)>;

// The run's commands: face, spawn, timer, and `teleport exit` and `teleport guide` joined to the
// body's `teleport X Y Z` (`placeAt`). `face caption` turns by what `shownCaptions` finds.
engine::CommandTable RunCommands(engine::Engine& engine, engine::Command placeAt, ShownCaptions shownCaptions);

}  // namespace murk
