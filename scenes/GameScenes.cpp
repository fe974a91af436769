#include "scenes/GameScenes.h"

#include "engine/scene/SceneDirector.h"
#include "scenes/MainScene.h"
#include "scenes/SceneAssets.h"

namespace murk {

void RegisterGameScenes(engine::SceneDirector& scenes, Host& host, const SceneAssets& assets) {
  scenes.Register("Main", [&host, assets](engine::Scene& scene) { BuildMainScene(scene, host, assets); });
}

}  // namespace murk
