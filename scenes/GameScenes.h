#pragma once

namespace engine {
class SceneDirector;
}

namespace murk {

struct Host;
struct SceneAssets;

// Every scene of the game, by the names the game loads them by.
void RegisterGameScenes(engine::SceneDirector& scenes, Host& host, const SceneAssets& assets);

}  // namespace murk
