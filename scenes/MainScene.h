#pragma once

namespace engine {
class Scene;
}

namespace murk {

struct Host;
struct SceneAssets;

// "Main": the normal-mode maze with the player, the creature and exit templates, their places,
// the clips and the run's on-screen objects.
void BuildMainScene(engine::Scene& scene, Host& host, const SceneAssets& assets);

}  // namespace murk
