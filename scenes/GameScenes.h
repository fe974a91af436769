#pragma once

namespace engine {
class SceneDirector;
}

namespace murk {

struct Host;
struct NewsSources;
struct SceneAssets;

// Every scene of the game, by the names the game loads them by. The menu reads `news` each time it
// is built, so a change to it shows at the menu's next load.
void RegisterGameScenes(engine::SceneDirector& scenes, Host& host, const SceneAssets& assets, const NewsSources& news);

}  // namespace murk
