/*
 * Ties each scene name to a function that builds the scene. The builders keep `host` by reference
 * and `assets` by copy, so the host must outlive them while the caller's `assets` need not.
 */
#include "scenes/GameScenes.h"

#include <vector>

#include "engine/scene/SceneDirector.h"
#include "frontend/LinkSettings.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scenes/DeafScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneAssets.h"
#include "scenes/TutorialScene.h"

namespace murk {
namespace {

// The wanted settings come from `kMenuLinks`, so a link added there is looked up without a change
// here. Messages from the reading go to the application's log.
LinkAddresses ReadMenuLinks(Host& host, const SceneAssets& assets) {
  std::vector<std::string_view> wanted;
  for (const MenuLink& link : kMenuLinks) wanted.push_back(link.setting);
  return ReadLinkSettings(assets.root / "settings" / "links.txt", wanted,
                          [&host](std::string_view line) { host.app.Log(line); });
}

}  // namespace

void RegisterGameScenes(engine::SceneDirector& scenes, Host& host, const SceneAssets& assets, const NewsSources& news) {
  // `links` and `visit` are made once, at registration: a later edit of the links file isn't
  // picked up, and every menu built shares the same `GameVisit`. `news` is held by reference, so
  // it must live as long as this builder.
  scenes.Register("Menu", [&host, assets, links = ReadMenuLinks(host, assets), &news,
                           visit = std::make_shared<GameVisit>()](engine::Scene& scene) {
    BuildMenuScene(scene, host, assets, links, news, visit);
  });
  scenes.Register("Main", [&host, assets](engine::Scene& scene) { BuildMainScene(scene, host, assets); });
  scenes.Register("Deaf", [&host, assets](engine::Scene& scene) { BuildDeafScene(scene, host, assets); });
  scenes.Register("VR Setup", [&host, assets](engine::Scene& scene) { BuildVrSetupScene(scene, host, assets); });
  scenes.Register("VR", [&host, assets](engine::Scene& scene) { BuildVrScene(scene, host, assets); });
  scenes.Register("Tutorial", [&host, assets](engine::Scene& scene) { BuildTutorialScene(scene, host, assets); });
  scenes.Register("DeafTutorial", [&host, assets](engine::Scene& scene) { BuildDeafTutorialScene(scene, host, assets); });
  scenes.Register("VRTutorial", [&host, assets](engine::Scene& scene) { BuildVrTutorialScene(scene, host, assets); });
}

}  // namespace murk
